#include "extensions/protobuf/lua_protobuf_names.h"

// The registry maps an environment to its types table: a type's name to a user data holding
// the type, whose environment table is the type's name table.
namespace {

// The environment is our own allocation, so no other registry user holds its address as key.
void push_env_key(lua_State* L, const PbEnv* env) { lua_pushlightuserdata(L, const_cast<PbEnv*>(env)); }

// Names the field as the decoder names it: the field its number finds.
void add_field(lua_State* L, int names, const PbMessageType* type, int32_t number) {
    const PbField* field = pb_message_field_by_number(type, number);
    lua_pushstring(L, field->name);
    lua_rawseti(L, names, field->number);
    if (field->type == kPbMessage) {
        lua_pushstring(L, field->type_name);
        lua_rawseti(L, names, -1 - field->number);
    }
}

void push_name_table(lua_State* L, const PbMessageType* type) {
    lua_newtable(L);
    const int names = lua_gettop(L);
    const PbIntMap* numbers = type->by_number;
    if (!numbers) return;
    for (uint32_t i = 0; i < numbers->size; ++i) {
        if (numbers->dense && numbers->values[i]) add_field(L, names, type, static_cast<int32_t>(i));
        if (!numbers->dense && numbers->slots[i].value) add_field(L, names, type, numbers->slots[i].key);
    }
}

// Adds the entry of the type named at `name` to the types table on the stack top and pushes
// it (nil when there is no such type).
const PbMessageType* add_type(lua_State* L, const PbEnv* env, int name) {
    const PbMessageType* type = pb_env_find_message(env, lua_tostring(L, name));
    if (!type) {
        lua_pushnil(L);
        return nullptr;
    }
    *static_cast<const PbMessageType**>(lua_newuserdata(L, sizeof(type))) = type;
    push_name_table(L, type);
    lua_setfenv(L, -2);
    lua_pushvalue(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    return type;
}

}  // namespace

const PbMessageType* pb_lua_push_names(lua_State* L, const PbEnv* env, int name) {
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        push_env_key(L, env);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(L, name);
    lua_rawget(L, -2);
    auto* entry = static_cast<const PbMessageType**>(lua_touserdata(L, -1));
    const PbMessageType* type = nullptr;
    if (entry) {
        type = *entry;
    } else {
        lua_pop(L, 1);
        type = add_type(L, env, name);
    }
    if (!type) {
        lua_pushnil(L);
        return nullptr;
    }
    lua_getfenv(L, -1);
    return type;
}

void pb_lua_forget_names(lua_State* L, const PbEnv* env) {
    push_env_key(L, env);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool made = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!made) return;
    push_env_key(L, env);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
