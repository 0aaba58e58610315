#pragma once

#include <tolua++.h>

namespace engine {
class Ref;
}

// Registry records of engine objects and handler functions that native code
// keeps under integer ids.

// Opens tolua++ on the state (once) and makes the value-root table beside it.
// Every registration opens tolua through this, never through tolua_open alone.
void toluafix_open(lua_State* L);

void toluafix_open_tables(lua_State* L);
// The user datum holds the address of the object's engine::Ref part; readers
// cast back through engine::Ref, so classes with several bases work too.
int toluafix_push_object(lua_State* L, int objectId, int* luaId, engine::Ref* object, const char* typeName);
int toluafix_drop_object(lua_State* L, int luaId);
int toluafix_store_function(lua_State* L, int index, int def);
// Pushes the table "toluafix_refid_function_mapping" (handler id -> function).
void toluafix_push_function_table(lua_State* L);
void toluafix_push_function(lua_State* L, int handler);
void toluafix_drop_function(lua_State* L, int handler);
int toluafix_check_function(lua_State* L, int index, const char* type, int def, tolua_Error* err);
int toluafix_check_table(lua_State* L, int index, const char* type, int def, tolua_Error* err);
int toluafix_table_index(lua_State* L, int index, int def);
void toluafix_print_stack(lua_State* L, const char* label);

// For native code that pushes a datum under a class of its own choosing
// (tolua_pushusertype, as a cast does): call it on the pushed value, whose
// metatable may have changed under the object registry's cache.
void toluafix_check_metatable(lua_State* L, int index);

void tolua_value_root_add(lua_State* L, void* ptr);
void tolua_value_root_remove(lua_State* L, void* ptr);
void tolua_push_usertype_rooted(lua_State* L, void* value, const char* type, int addToRoot);
void tolua_push_usertype_and_root(lua_State* L, void* value, const char* type);
