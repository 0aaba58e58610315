/*
 * Small helpers around tolua++: checks that return nonzero for a match and otherwise describe the
 * mismatch in a tolua_Error, and a printer that leaves the stack as it was.
 */
#include "manual/tolua_fix.h"

#include <cstdio>
#include <cstdlib>

// The argument checks the generated bindings call beside tolua++'s own, and a
// dump of the stack for finding where a binding went wrong.

int toluafix_check_function(lua_State* L, int index, const char*, int, tolua_Error* err) {
    // The absolute value lets one depth test serve both index forms: with three values, 3 and -3
    // pass it and 4 fails.
    if (lua_gettop(L) >= std::abs(index) && lua_isfunction(L, index)) return 1;
    err->index = index;
    err->array = 0;
    err->type = "[not function]";
    return 0;
}

// A nonzero def accepts an absent argument.
int toluafix_check_table(lua_State* L, int index, const char*, int def, tolua_Error* err) {
    return tolua_istable(L, index, def, err);
}

int toluafix_table_index(lua_State*, int index, int) { return index; }

void toluafix_print_stack(lua_State* L, const char* label) {
    const int count = lua_gettop(L);
    std::printf("Total [%d] in lua stack: %s\n", count, label ? label : "");
    // Runs from the top at -1 down to the bottom at -count; an empty stack skips the loop.
    for (int i = -1; i >= -count; --i) {
        switch (lua_type(L, i)) {
            case LUA_TBOOLEAN:
                std::printf("  [%02d] boolean %s\n", i, lua_toboolean(L, i) ? "true" : "false");
                break;
            case LUA_TNUMBER:
                std::printf("  [%02d] number %g\n", i, lua_tonumber(L, i));
                break;
            case LUA_TSTRING:
                // The value is already a string here, so lua_tostring converts nothing in place.
                std::printf("  [%02d] string %s\n", i, lua_tostring(L, i));
                break;
            default:
                std::printf("  [%02d] %s\n", i, lua_typename(L, lua_type(L, i)));
        }
    }
    std::printf("\n");
}
