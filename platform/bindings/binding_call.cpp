/*
 * Checks what a bound call is made on, fits its argument count to one overload at a time, and
 * raises the error matching the outcome. The steps share one CallState. start_call has to run
 * first, because take_count works from the argument count it records.
 */
#include <cstring>

#include "platform/bindings/binding_invoke.h"

namespace bindings {

bool start_call(lua_State* L, const FunctionInfo* info, CallState* state, bool method) {
    const int top = lua_gettop(L);
    const bool selfOk = method ? tolua_isusertype(L, 1, info->luaType, 0, &state->error)
                               : tolua_isusertable(L, 1, info->luaType, 0, &state->error);
    lua_settop(L, top);  // the user-type test can leave values behind for a foreign user datum
    state->argc = top - 1;
    if (!selfOk) state->outcome = Outcome::BadSelf;
    return selfOk;
}

bool take_count(lua_State* L, const FunctionInfo* info, CallState* state, int arity) {
    // Each overload tried overwrites this, so a wrong-count error reports the arity of the last
    // one.
    state->expected = arity;
    const int missing = arity - state->argc;
    if (missing < 0 || missing > info->defaults) return false;
    state->countMatched = true;
    // With arity 3, two defaults and one argument left out, i starts at 1 and only upvalue 3, the
    // last default, is pushed.
    for (int i = info->defaults - missing; i < info->defaults; ++i) lua_pushvalue(L, lua_upvalueindex(2 + i));
    return true;
}

int raise_call_error(lua_State* L, const FunctionInfo* info, CallState* state) {
    if (state->outcome == Outcome::WrongCount)
        return luaL_error(L, "%s:%s has wrong number of arguments: %d, was expecting %d \n", info->luaType, info->name,
                          state->argc, state->expected);
    const char* dot = std::strrchr(info->luaType, '.');
    const char* className = dot ? dot + 1 : info->luaType;
    const char* format = "invalid arguments in function '%s_%s_%s'";
    // tolua_error takes the leading #f as a request to add the expected and actual types from
    // state->error.
    if (state->outcome == Outcome::BadSelf)
        format = "#ferror in function '%s_%s_%s'.";
    else if (state->outcome == Outcome::NullSelf)
        format = "invalid 'cobj' in function '%s_%s_%s'";
    const char* text = lua_pushfstring(L, format, info->prefix, className, info->name);
    tolua_error(L, text, &state->error);
    return 0;
}

}  // namespace bindings
