// Helpers the script objects of "lsqlite3" share: the lists of a database's
// dependents and the shape of their names and method tables.
#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {

int ref_callback(lua_State* L, int function_index) {
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, function_index);
    lua_rawseti(L, -2, 1);
    lua_pushvalue(L, function_index + 1);
    lua_rawseti(L, -2, 2);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void push_callback(lua_State* L, int ref) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    const int pair = lua_gettop(L);
    lua_rawgeti(L, pair, 1);
    lua_rawgeti(L, pair, 2);
}

void link_init(Link* head) {
    head->prev = head;
    head->next = head;
    head->object = nullptr;
}

void link_insert(Link* head, Link* node, void* object) {
    node->object = object;
    node->prev = head;
    node->next = head->next;
    head->next->prev = node;
    head->next = node;
}

// Removing a node twice, or one never inserted, is harmless.
void link_remove(Link* node) {
    if (node->next == nullptr) return;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->prev = nullptr;
    node->next = nullptr;
}

int push_object_name(lua_State* L, const char* kind) {
    lua_pushfstring(L, "%s (%p)", kind, lua_touserdata(L, 1));
    return 1;
}

void register_type(lua_State* L, const char* type_name, const luaL_Reg* methods) {
    luaL_newmetatable(L, type_name);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    luaL_register(L, nullptr, methods);
}

}  // namespace lsqlite3
