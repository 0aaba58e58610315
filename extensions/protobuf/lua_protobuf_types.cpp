#include "extensions/protobuf/lua_protobuf_types.h"

#include <cstring>

// The registry maps an environment to its types table: a type's name to its entry (a user
// data). The entry's name table, referenced from the registry, also keeps the slots and subs
// (under true) and every field name's string (under the string itself).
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
    uint32_t i = pb_lua_home_slot(entry, key);
    while (entry->slots[i].key && entry->slots[i].key != key) i = (i + 1) & entry->mask;
    entry->slots[i] = PbLuaFieldSlot{key, field, nullptr};
}

// Makes the name table, the slots and the subs of an entry (anew after a registration).
void build(lua_State* L, PbLuaType* entry) {
    const PbMessageType* type = entry->type;
    lua_newtable(L);
    const int names = lua_gettop(L);
    int sub_count = 0;
    each_numbered(type, [&](const PbField* field) {
        lua_pushstring(L, field->name);
        lua_rawseti(L, names, field->number);
        if (field->type == kPbMessage) {
            lua_pushstring(L, field->type_name);
            lua_rawseti(L, names, -1 - field->number);
            ++sub_count;
        }
    });
    const PbNameMap* by_name = type->by_name;
    uint32_t count = 2;
    while (count < 2 * by_name->count + 2) count *= 2;
    // One block for both: the subs follow the slots.
    const std::size_t slot_bytes = sizeof(PbLuaFieldSlot) * count;
    lua_pushboolean(L, 1);
    auto* block = static_cast<char*>(lua_newuserdata(L, slot_bytes + sizeof(PbLuaSub) * static_cast<std::size_t>(sub_count)));
    std::memset(block, 0, slot_bytes);
    lua_rawset(L, names);
    entry->slots = reinterpret_cast<PbLuaFieldSlot*>(block);
    entry->mask = count - 1;
    entry->shift = 64;
    for (uint32_t c = count; c > 1; c /= 2) --entry->shift;
    entry->subs = reinterpret_cast<PbLuaSub*>(block + slot_bytes);
    entry->sub_count = 0;
    entry->repeated_subs = false;
    each_numbered(type, [&](const PbField* field) {
        if (field->type != kPbMessage) return;
        const bool repeated = field->label >= kPbRepeated;
        entry->subs[entry->sub_count++] = PbLuaSub{field->number, repeated, nullptr, nullptr};
        entry->repeated_subs = entry->repeated_subs || repeated;
    });
    for (uint32_t i = 0; i < by_name->size; ++i) {
        const PbNameSlot& named = by_name->slots[i];
        if (!named.value) continue;
        const PbField* field = pb_message_field(type, named.name);
        lua_pushstring(L, named.name);
        add_slot(entry, lua_tostring(L, -1), field);
        lua_pushlightuserdata(L, const_cast<PbField*>(field));
        lua_rawset(L, names);
    }
    entry->names = luaL_ref(L, LUA_REGISTRYINDEX);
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
    *entry = PbLuaType{type, LUA_NOREF, nullptr, 0, 64, nullptr, 0, false};
    build(L, entry);
    lua_pushvalue(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    return entry;
}

// The sub-message type a decode announced, from before it calls the script until that call
// returns or the next decode begins; remaking or dropping entries (which the script may do
// meanwhile) withdraws it. So its name's string stays in the name table of a live entry, and
// a name at the same address is that string. Per thread: each runs Lua states of its own.
struct ExpectedSub {
    const PbEnv* env;
    const char* name;
    PbLuaType* entry;
};

thread_local ExpectedSub g_expected{nullptr, nullptr, nullptr};

void each_entry(lua_State* L, const PbEnv* env, void (*fn)(lua_State* L, PbLuaType* entry)) {
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        // Only the entries change, not the table, so the walk may go on.
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            fn(L, static_cast<PbLuaType*>(lua_touserdata(L, -1)));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

void release(lua_State* L, PbLuaType* entry) { luaL_unref(L, LUA_REGISTRYINDEX, entry->names); }

void rebuild(lua_State* L, PbLuaType* entry) {
    release(L, entry);
    build(L, entry);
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

PbLuaType* pb_lua_push_decode_type(lua_State* L, const PbEnv* env, int name, const char* text) {
    const ExpectedSub expected = g_expected;
    pb_lua_expect_nothing();
    PbLuaType* entry = expected.env == env && expected.name == text ? expected.entry : pb_lua_push_type(L, env, name);
    if (entry) lua_rawgeti(L, LUA_REGISTRYINDEX, entry->names);
    else lua_pushnil(L);
    return entry;
}

void pb_lua_expect_sub(lua_State* L, PbLuaType* entry, int32_t number, int name) {
    PbLuaSub* sub = entry->subs;
    PbLuaSub* const end = entry->subs + entry->sub_count;
    while (sub != end && sub->number != number) ++sub;
    if (sub == end) return;
    if (!sub->entry) {
        const char* text = lua_tostring(L, name);
        if (!text) return;
        PbLuaType* found = pb_lua_push_type(L, entry->type->env, name);
        lua_pop(L, 2);
        if (!found) return;
        sub->name = text;
        sub->entry = found;
    }
    g_expected = ExpectedSub{entry->type->env, sub->name, sub->entry};
}

void pb_lua_expect_nothing() { g_expected = ExpectedSub{nullptr, nullptr, nullptr}; }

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
    pb_lua_expect_nothing();
    each_entry(L, env, rebuild);
}

void pb_lua_forget_types(lua_State* L, const PbEnv* env) {
    pb_lua_expect_nothing();
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool made = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!made) return;
    each_entry(L, env, release);
    push_env_key(L, env);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
