#include "extensions/protobuf/lua_protobuf_names.h"

#include <cstring>

// The registry maps an environment to its types table: a type's name to its entry, a user
// data whose environment table is the name table. The name table also keeps the slots (under
// true) and every field name's string (under the string itself).
namespace {

// The environment is our own allocation, so no other registry user holds its address as key.
void push_env_key(lua_State* L, const PbEnv* env) { lua_pushlightuserdata(L, const_cast<PbEnv*>(env)); }

void push_types(lua_State* L, const PbEnv* env) {
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    push_env_key(L, env);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Calls fn with every field the type's numbers find, as the decoder finds them.
template <typename Fn>
void each_numbered(const PbMessageType* type, Fn fn) {
    const PbIntMap* numbers = type->by_number;
    if (!numbers) return;
    for (uint32_t i = 0; i < numbers->size; ++i) {
        const void* found = numbers->dense ? numbers->values[i] : numbers->slots[i].value;
        if (found) fn(static_cast<const PbField*>(found));
    }
}

void add_slot(PbLuaType* entry, const char* key, const PbField* field) {
    uint32_t i = static_cast<uint32_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9e3779b97f4a7c15ull) >> entry->shift);
    while (entry->slots[i].key && entry->slots[i].key != key) i = (i + 1) & entry->mask;
    entry->slots[i] = PbLuaFieldSlot{key, field, nullptr};
}

// Makes the name table and the slots of the entry on the stack top.
void build(lua_State* L, PbLuaType* entry) {
    const PbMessageType* type = entry->type;
    lua_newtable(L);
    const int names = lua_gettop(L);
    each_numbered(type, [&](const PbField* field) {
        lua_pushstring(L, field->name);
        lua_rawseti(L, names, field->number);
        if (field->type == kPbMessage) {
            lua_pushstring(L, field->type_name);
            lua_rawseti(L, names, -1 - field->number);
        }
    });
    const PbNameMap* by_name = type->by_name;
    uint32_t count = 2;
    while (count < 2 * by_name->count + 2) count *= 2;
    lua_pushboolean(L, 1);
    auto* slots = static_cast<PbLuaFieldSlot*>(lua_newuserdata(L, sizeof(PbLuaFieldSlot) * count));
    std::memset(slots, 0, sizeof(PbLuaFieldSlot) * count);
    lua_rawset(L, names);
    entry->slots = slots;
    entry->mask = count - 1;
    entry->shift = 64;
    for (uint32_t c = count; c > 1; c /= 2) --entry->shift;
    for (uint32_t i = 0; i < by_name->size; ++i) {
        const PbNameSlot& named = by_name->slots[i];
        if (!named.value) continue;
        const PbField* field = pb_message_field(type, named.name);
        lua_pushstring(L, named.name);
        add_slot(entry, lua_tostring(L, -1), field);
        lua_pushlightuserdata(L, const_cast<PbField*>(field));
        lua_rawset(L, names);
    }
    lua_setfenv(L, -2);
}

// Makes the entry of the type named at `name` in the types table on the stack top and pushes
// it (nil when there is no such type).
PbLuaType* add_type(lua_State* L, const PbEnv* env, int name) {
    PbMessageType* type = pb_env_find_message(env, lua_tostring(L, name));
    if (!type) {
        lua_pushnil(L);
        return nullptr;
    }
    auto* entry = static_cast<PbLuaType*>(lua_newuserdata(L, sizeof(PbLuaType)));
    *entry = PbLuaType{type, nullptr, 0, 64};
    build(L, entry);
    lua_pushvalue(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    return entry;
}

}  // namespace

PbLuaType* pb_lua_push_type(lua_State* L, const PbEnv* env, int name) {
    push_types(L, env);
    lua_pushvalue(L, name);
    lua_rawget(L, -2);
    auto* entry = static_cast<PbLuaType*>(lua_touserdata(L, -1));
    if (entry) return entry;
    lua_pop(L, 1);
    return add_type(L, env, name);
}

PbLuaType* pb_lua_sub_type(lua_State* L, PbLuaFieldSlot* slot) {
    if (slot->sub) return slot->sub;
    const PbMessageType* type = slot->field->message;
    lua_pushstring(L, type->name);
    PbLuaType* sub = pb_lua_push_type(L, type->env, lua_gettop(L));
    lua_pop(L, 3);
    slot->sub = sub;
    return sub;
}

void pb_lua_refresh_types(lua_State* L, const PbEnv* env) {
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        // Only the entries' environment tables change, so the walk may go on.
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            build(L, static_cast<PbLuaType*>(lua_touserdata(L, -1)));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

void pb_lua_forget_types(lua_State* L, const PbEnv* env) {
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool made = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!made) return;
    push_env_key(L, env);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
