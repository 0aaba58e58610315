/*
 * Copies an AnimationInfo to and from a Lua table with three fields. The reader replaces missing
 * or mistyped fields by defaults and leaves the stack as it found it.
 */
#include "manual/studio/animation_info_conversions.h"

#include <cmath>
#include <string>

#include <lua.hpp>
#include <tolua++.h>

#include "engine/studio/Frame.h"

namespace {

int index_field(lua_State* L, int table, const char* key) {
    lua_getfield(L, table, key);
    // The test is on the exact type, so the string "12" gives 0, while 3.9 gives 3 and -3.9 gives
    // -3.
    const int value = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(std::trunc(lua_tonumber(L, -1))) : 0;
    lua_pop(L, 1);
    return value;
}

}  // namespace

bool read_animation_info(lua_State* L, int index, engine::studio::timeline::AnimationInfo* out, const char*) {
    if (!L || !out) return false;
    tolua_Error error;
    if (!tolua_istable(L, index, 0, &error)) return false;
    // A relative index is made absolute so that it names the table whatever is pushed: with five
    // values, -1 becomes 5. Pseudo-indices stay as they are.
    const int at = index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
    lua_getfield(L, at, "name");
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        std::size_t length = 0;
        // Converting a number in place changes only the pushed copy, not the table's field.
        const char* text = lua_tolstring(L, -1, &length);
        out->name.assign(text, length);
    } else {
        out->name.clear();
    }
    lua_pop(L, 1);
    out->startIndex = index_field(L, at, "startIndex");
    out->endIndex = index_field(L, at, "endIndex");
    return true;
}

void push_animation_info(lua_State* L, const engine::studio::timeline::AnimationInfo& info) {
    if (!L) return;
    lua_createtable(L, 0, 3);
    lua_pushlstring(L, info.name.data(), info.name.size());
    lua_setfield(L, -2, "name");
    lua_pushnumber(L, info.startIndex);
    lua_setfield(L, -2, "startIndex");
    lua_pushnumber(L, info.endIndex);
    lua_setfield(L, -2, "endIndex");
}
