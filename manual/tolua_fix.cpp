/*
 * Ties engine objects and Lua functions to integer ids through tables in the Lua registry, and
 * wraps native pointers as tolua++ user data. The first push of an object records its address and
 * type name under its id; each push then looks for the datum already boxed for that address before
 * making one. Dropping the object walks the same tables back and empties the box. Function ids
 * come from one rising counter and index a table of their own. toluafix_open must run before
 * objects are pushed, and toluafix_open_tables before any id is used.
 */
#include "manual/tolua_fix.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "manual/lua_type_names.h"

namespace {

const char kPtrMapping[] = "toluafix_refid_ptr_mapping";
const char kTypeMapping[] = "toluafix_refid_type_mapping";
const char kFunctionMapping[] = "toluafix_refid_function_mapping";
const char kValueRoot[] = "tolua_value_root";

// One counter for the process: an id stands for one function forever.
int g_lastHandlerId = 0;

// The value-root table is also kept under this address in the registry: a light
// user data key costs less to look up than its name on every object push.
char g_valueRootKey;
// The same for the function table, looked up on every handler call.
char g_functionMappingKey;

void push_registry_table(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void make_registry_table(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the box table for objects of the metatable at `mt`: its own field
// "tolua_ubox" when it has one, else the registry's.
void push_ubox(lua_State* L, int mt) {
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, mt);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

}  // namespace

void toluafix_open(lua_State* L) {
    tolua_open(L);
    lua_pushstring(L, kValueRoot);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool present = lua_istable(L, -1);
    lua_pop(L, 1);
    // A repeated call keeps the existing table: a new one would forget every datum rooted so far.
    if (present) return;
    lua_pushstring(L, kValueRoot);
    lua_newtable(L);
    lua_pushlightuserdata(L, &g_valueRootKey);
    // The stack is name, table, key, table. The first rawset files the table under the address and
    // the second under the name, so both keys reach one table.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

namespace {

// A known object whose user datum already carries the resolved class: push that
// datum and report true. Anything else takes the full path.
bool push_known_object(lua_State* L, engine::Ref* object, const char* type) {
    lua_pushlightuserdata(L, &g_valueRootKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    // An address not yet rooted gives nil here, and lua_getmetatable pushes nothing when it
    // returns 0.
    if (lua_isuserdata(L, -1) && lua_getmetatable(L, -1)) {
        lua_rawget(L, LUA_REGISTRYINDEX);  // tolua++ maps each class metatable to its type name
        const char* current = lua_tostring(L, -1);
        const bool same = current && std::strcmp(current, type) == 0;
        lua_pop(L, 1);
        if (same) {
            lua_remove(L, -2);
            return true;
        }
    }
    // Each way of failing leaves just the root table and the looked-up value, so one pop of two
    // restores the stack.
    lua_pop(L, 2);
    return false;
}

}  // namespace

// Makes fresh tables on each call, so calling it again on a state forgets the ids recorded there.
void toluafix_open_tables(lua_State* L) {
    make_registry_table(L, kPtrMapping);
    make_registry_table(L, kTypeMapping);
    make_registry_table(L, kFunctionMapping);
    lua_pushlightuserdata(L, &g_functionMappingKey);
    push_registry_table(L, kFunctionMapping);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the object's datum and uses *luaId as the mark of an earlier push: 0 means none yet. With
// objectId 7 and *luaId 0, the id becomes 7 and both tables gain an entry at 7; the next push
// finds 7 and leaves them alone. A null object or null luaId pushes nil and returns -1.
int toluafix_push_object(lua_State* L, int objectId, int* luaId, engine::Ref* object, const char* typeName) {
    if (!object || !luaId) {
        lua_pushnil(L);
        return -1;
    }
    const char* type = lua_type_name_of(object, typeName);
    if (*luaId != 0 && push_known_object(L, object, type)) return 0;
    if (*luaId == 0) {
        *luaId = objectId;
        push_registry_table(L, kPtrMapping);
        lua_pushinteger(L, objectId);
        lua_pushlightuserdata(L, object);
        lua_rawset(L, -3);
        lua_pop(L, 1);

        push_registry_table(L, kTypeMapping);
        lua_pushinteger(L, objectId);
        lua_pushstring(L, type);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    tolua_push_usertype_and_root(L, object, type);
    return 0;
}

// Forgets the object in every table that push filled. Returns 0 when done, -2 when no address is
// recorded under the id, -3 when no datum is boxed for it, and -1 for id 0, a missing type name or
// an already emptied box. Each return leaves the stack as it was on entry.
int toluafix_drop_object(lua_State* L, int luaId) {
    if (luaId == 0) return -1;

    push_registry_table(L, kPtrMapping);
    lua_pushinteger(L, luaId);
    lua_rawget(L, -2);
    // The address is a light user datum, so it stays valid after the pop and after its entry is
    // erased.
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    if (!ptr) {
        lua_pop(L, 1);
        return -2;
    }
    lua_pushinteger(L, luaId);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    push_registry_table(L, kTypeMapping);
    lua_pushinteger(L, luaId);
    lua_rawget(L, -2);
    if (!lua_isstring(L, -1)) {
        lua_pop(L, 2);
        std::printf("[LUA ERROR] remove CCObject with NULL type, refid: %d, ptr: %p\n", luaId, ptr);
        return -1;
    }
    lua_replace(L, -2);  // stack: type name
    push_registry_table(L, kTypeMapping);
    lua_pushinteger(L, luaId);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    // An absolute index, because the pushes below would shift a relative one.
    const int typeName = lua_gettop(L);
    lua_pushvalue(L, typeName);
    lua_rawget(L, LUA_REGISTRYINDEX);  // the class metatable; nil for a type never declared
    if (lua_istable(L, -1)) {
        push_ubox(L, typeName + 1);
    } else {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
    // With the type name at 5, the metatable or nil is at 6 and the box table at 7; the replace
    // moves the box table down to 6.
    lua_replace(L, typeName + 1);  // stack: type name, ubox
    const int ubox = typeName + 1;

    // Done before the box lookup, so the address leaves the root table even when the result is -3.
    tolua_value_root_remove(L, ptr);

    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, ubox);
    if (!lua_isuserdata(L, -1)) {
        lua_settop(L, typeName - 1);
        return -3;
    }
    // tolua++ keeps fields that scripts add to an object in the datum's environment table; the
    // registry stands for having none, as on a newly made datum.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);
    // Scripts may still hold this datum, so the address inside it is cleared and they read null
    // instead of the old object.
    void** box = static_cast<void**>(lua_touserdata(L, -1));
    if (*box == nullptr) {
        std::printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %p, type: %s\n", luaId, ptr,
                    lua_tostring(L, typeName));
        lua_settop(L, typeName - 1);
        return -1;
    }
    *box = nullptr;
    // Without this, a later object at the same address would be given the emptied datum.
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, ubox);
    lua_settop(L, typeName - 1);
    return 0;
}

// Returns the new id, or 0 for a value that is no function. The counter rises before use, so the
// first id is 1 and 0 stays free to mean no handler. Storing one function twice gives two ids,
// each dropped separately.
int toluafix_store_function(lua_State* L, int index, int) {
    if (lua_type(L, index) != LUA_TFUNCTION) return 0;
    // The pushes below would shift a negative index: with three values on the stack, -1 becomes 3
    // - 1 + 1 = 3. Pseudo-indices do not move and are kept.
    const int absolute = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    ++g_lastHandlerId;
    toluafix_push_function_table(L);
    lua_pushinteger(L, g_lastHandlerId);
    lua_pushvalue(L, absolute);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return g_lastHandlerId;
}

void toluafix_push_function_table(lua_State* L) {
    lua_pushlightuserdata(L, &g_functionMappingKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Pushes exactly one value, which is nil for an id that was dropped or never given out.
void toluafix_push_function(lua_State* L, int handler) {
    toluafix_push_function_table(L);
    lua_pushinteger(L, handler);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void toluafix_drop_function(lua_State* L, int handler) {
    toluafix_push_function_table(L);
    lua_pushinteger(L, handler);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// The size test comes first so that an index beyond the stack, such as -2 with one value on it, is
// refused without being read.
int toluafix_check_function(lua_State* L, int index, const char*, int, tolua_Error* err) {
    if (lua_gettop(L) >= std::abs(index) && lua_isfunction(L, index)) return 1;
    err->index = index;
    err->array = 0;
    err->type = "[not function]";
    return 0;
}

int toluafix_check_table(lua_State* L, int index, const char*, int def, tolua_Error* err) {
    return tolua_istable(L, index, def, err);
}

int toluafix_table_index(lua_State*, int index, int) { return index; }

void toluafix_print_stack(lua_State* L, const char* label) {
    const int count = lua_gettop(L);
    std::printf("Total [%d] in lua stack: %s\n", count, label ? label : "");
    for (int i = -1; i >= -count; --i) {
        switch (lua_type(L, i)) {
            case LUA_TBOOLEAN:
                std::printf("  [%02d] boolean %s\n", i, lua_toboolean(L, i) ? "true" : "false");
                break;
            case LUA_TNUMBER:
                std::printf("  [%02d] number %g\n", i, lua_tonumber(L, i));
                break;
            // lua_tostring turns a number into a string in place, so numbers have their own case
            // and the dump leaves the stack unchanged.
            case LUA_TSTRING:
                std::printf("  [%02d] string %s\n", i, lua_tostring(L, i));
                break;
            default:
                std::printf("  [%02d] %s\n", i, lua_typename(L, lua_type(L, i)));
        }
    }
    std::printf("\n");
}

// Roots the value on top of the stack under ptr and pops it, so a caller that still needs the
// value passes a copy.
void tolua_value_root_add(lua_State* L, void* ptr) {
    push_registry_table(L, kValueRoot);
    lua_pushlightuserdata(L, ptr);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void tolua_value_root_remove(lua_State* L, void* ptr) {
    push_registry_table(L, kValueRoot);
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void tolua_push_usertype_rooted(lua_State* L, void* value, const char* type, int addToRoot) {
    if (!value) {
        lua_pushnil(L);
        return;
    }
    luaL_getmetatable(L, type);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int mt = lua_gettop(L);
    push_ubox(L, mt);
    const int ubox = mt + 1;
    lua_pushlightuserdata(L, value);
    lua_rawget(L, ubox);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushlightuserdata(L, value);
        *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = value;
        lua_pushvalue(L, -1);
        // The copy goes below the key, leaving key and datum on top for the rawset and one datum
        // for the caller.
        lua_insert(L, -3);  // stack: mt ubox ud key ud
        lua_rawset(L, ubox);
        lua_pushvalue(L, mt);
        lua_setmetatable(L, -2);
        lua_pushvalue(L, LUA_REGISTRYINDEX);
        lua_setfenv(L, -2);
    } else {
        // Known already: keep the more derived of the two classes.
        lua_pushstring(L, "tolua_super");
        // tolua_super maps a class metatable to a table keyed by the names of its base classes. If
        // the datum has class B with base A, a push as A finds A there and keeps B; a push as B
        // onto a datum of class A finds nothing and switches it to B.
        lua_rawget(L, LUA_REGISTRYINDEX);
        lua_getmetatable(L, -2);
        lua_rawget(L, -2);
        bool derived = false;
        if (lua_istable(L, -1)) {
            lua_pushstring(L, type);
            lua_rawget(L, -2);
            derived = lua_toboolean(L, -1) == 1;
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
        if (derived) {
            lua_replace(L, mt);
            lua_settop(L, mt);
            return;
        }
        lua_pushvalue(L, mt);
        lua_setmetatable(L, -2);
    }
    // The datum takes the metatable's slot and the box table is cut off, so the call adds a single
    // value.
    lua_replace(L, mt);
    lua_settop(L, mt);
    if (addToRoot) {
        lua_pushvalue(L, -1);
        tolua_value_root_add(L, value);
    }
}

void tolua_push_usertype_and_root(lua_State* L, void* value, const char* type) {
    tolua_push_usertype_rooted(L, value, type, 1);
}
