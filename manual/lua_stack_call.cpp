#include "manual/lua_stack.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/deprecated/Array.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Double.h"
#include "engine/deprecated/String.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

namespace engine {

namespace {

void log_error_value(lua_State* L) {
    if (const char* message = lua_tostring(L, -1))
        log("[LUA ERROR] %s", message);
    else
        log("[LUA ERROR] (error object is a %s value)", luaL_typename(L, -1));
}

// The global's name, kept in the registry under this address: pushing the
// interned name from there spares hashing it on every call.
char g_tracebackNameKey;

void push_traceback_name(lua_State* L) {
    lua_pushlightuserdata(L, &g_tracebackNameKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isstring(L, -1)) return;
    lua_pop(L, 1);
    lua_pushlightuserdata(L, &g_tracebackNameKey);
    lua_pushliteral(L, "__G__TRACKBACK__");
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushliteral(L, "__G__TRACKBACK__");
}

}  // namespace

int LuaStack::pushMessageHandler(int depth) {
    // Raw: this runs outside any protected call (see raw_global.h).
    push_traceback_name(state);
    lua_rawget(state, LUA_GLOBALSINDEX);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return 0;
    }
    lua_insert(state, -(depth + 1));
    return lua_gettop(state) - depth;
}

bool LuaStack::protectedCall(int numArgs, int numResults, int handlerIndex) {
    ++callDepth;
    const int status = lua_pcall(state, numArgs, numResults, handlerIndex);
    --callDepth;
    if (status == 0) return true;
    if (handlerIndex == 0) {
        // Without "__G__TRACKBACK__" nobody else would ever see the error.
        log_error_value(state);
        lua_pop(state, 1);
    } else {
        lua_pop(state, 2);
    }
    return false;
}

bool LuaStack::pushHandlerFunction(int handler) {
    toluafix_push_function(state, handler);
    if (lua_isfunction(state, -1)) return true;
    lua_pop(state, 1);
    return false;
}

int LuaStack::callFunction(int numArgs) {
    const int function = -(numArgs + 1);
    if (!lua_isfunction(state, function)) {
        lua_pop(state, numArgs + 1);
        return 0;
    }
    const int handler = pushMessageHandler(numArgs + 1);
    if (!protectedCall(numArgs, 1, handler)) return 0;
    int result = 0;
    if (lua_isnumber(state, -1))
        result = static_cast<int>(lua_tointeger(state, -1));
    else if (lua_isboolean(state, -1))
        result = lua_toboolean(state, -1);
    lua_pop(state, 1);
    if (handler) lua_pop(state, 1);
    return result;
}

int LuaStack::callHandler(int handler, int numArgs) {
    int result = 0;
    if (pushHandlerFunction(handler)) {
        if (numArgs > 0) lua_insert(state, -(numArgs + 1));
        result = callFunction(numArgs);
    }
    lua_settop(state, 0);
    return result;
}

int LuaStack::callHandlerWithResults(int handler, int numArgs, int numResults, const ScriptResultReader& reader) {
    if (!pushHandlerFunction(handler)) return 1;
    if (numArgs > 0) lua_insert(state, -(numArgs + 1));
    if (!lua_isfunction(state, -(numArgs + 1))) {
        lua_pop(state, numArgs + 1);
        return 0;
    }
    const int messageHandler = pushMessageHandler(numArgs + 1);
    if (!protectedCall(numArgs, numResults, messageHandler)) return 0;
    if (numResults > 0 && reader) reader(state, numResults);
    // By its index: a reader that leaves results behind must not cost the caller a value.
    if (messageHandler && lua_gettop(state) >= messageHandler) lua_remove(state, messageHandler);
    return 1;
}

bool LuaStack::callHandlerIntoArray(int handler, int numArgs, int numResults, __Array& results) {
    const int top = lua_gettop(state);
    if (!pushHandlerFunction(handler)) {
        lua_settop(state, top);
        return true;
    }
    if (numArgs > 0) lua_insert(state, -(numArgs + 1));
    if (!lua_isfunction(state, -(numArgs + 1))) {
        lua_pop(state, numArgs + 1);
        lua_settop(state, top);
        return false;
    }
    const int messageHandler = pushMessageHandler(numArgs + 1);
    if (!protectedCall(numArgs, numResults, messageHandler) || numResults <= 0) {
        lua_settop(state, top);
        return false;
    }
    for (int i = 0; i < numResults; ++i) {
        switch (lua_type(state, -1)) {
            case LUA_TBOOLEAN:
                results.addObject(__Bool::create(lua_toboolean(state, -1) != 0));
                break;
            case LUA_TNUMBER:
                results.addObject(__Double::create(lua_tonumber(state, -1)));
                break;
            case LUA_TSTRING:
                results.addObject(__String::create(std::string(lua_tostring(state, -1))));
                break;
            default: {
                // Only an engine object's user datum holds an engine object; any other
                // value (nil, a table, a file handle, a light user datum) is left out.
                const int index = lua_gettop(state);
                if (lua_isuserdata(state, index) && is_usertype_arg(state, index, "cc.Ref", 0))
                    results.addObject(static_cast<Ref*>(tolua_tousertype(state, index, nullptr)));
                break;
            }
        }
        lua_pop(state, 1);
    }
    lua_settop(state, top);
    return true;
}

}  // namespace engine
