#include <cstring>
#include <string>

#include "manual/deprecated/deprecated_registrations.h"
#include "manual/lua_type_names.h"

namespace {

// Old names that stay whole: types whose own names begin with "CC".
const char* const kKeptNames[] = {"CCBAnimationManager", "CCString", "CCPoint", "CCRect", "CCSize", "CCArray"};

bool shortens(const char* name) {
    if (std::strncmp(name, "CC", 2) != 0) return false;
    for (const char* kept : kKeptNames)
        if (std::strstr(name, kept)) return false;
    return true;
}

// The Lua type of a short class name, or null; the text lives in the map.
const char* lua_type_of_class(const char* name) {
    const auto found = lua_type_by_class_name.find(name);
    return found == lua_type_by_class_name.end() ? nullptr : found->second.c_str();
}

// tolua++ has no class of an unregistered name to push under, and falls over trying.
bool is_registered_type(lua_State* L, const char* name) {
    luaL_getmetatable(L, name);
    const bool registered = lua_istable(L, -1);
    lua_pop(L, 1);
    return registered;
}

// tolua.cast for old names: "CCSprite" is pushed as "Sprite" when a type of
// that name exists, "Sprite" becomes "cc.Sprite" by the class-name map, and
// the rest goes to tolua++'s own cast (upvalue 1). A type that no
// registration defines gives nil.
int deprecated_tolua_cast(lua_State* L) {
    const char* name = tolua_tostring(L, 2, nullptr);
    if (!name) {
        lua_pushnil(L);
        return 1;
    }
    if (shortens(name)) {
        void* object = lua_islightuserdata(L, 1) ? lua_touserdata(L, 1) : tolua_tousertype(L, 1, nullptr);
        const char* shortened = name + 2;
        if (object && *shortened && is_registered_type(L, shortened)) {
            tolua_pushusertype(L, object, shortened);
            toluafix_check_metatable(L, -1);
        } else {
            lua_pushnil(L);
        }
        return 1;
    }
    if (const char* mapped = lua_type_of_class(name)) {
        lua_pushstring(L, mapped);
        lua_insert(L, 2);
        lua_pop(L, 1);
        name = lua_tostring(L, 2);
    }
    if (!is_registered_type(L, name)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

}  // namespace

void register_deprecated_tolua_cast(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, "_G");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "tolua");
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "cast");
            if (lua_iscfunction(L, -1) && lua_tocfunction(L, -1) != deprecated_tolua_cast) {
                lua_pushcclosure(L, deprecated_tolua_cast, 1);
                lua_pushstring(L, "cast");
                lua_insert(L, -2);
                lua_rawset(L, -3);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}
