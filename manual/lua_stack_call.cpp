#include "manual/lua_stack.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/deprecated/Array.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Double.h"
#include "engine/deprecated/String.h"
#include "manual/bound_call.h"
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

// The first result as an integer: a number or numeric string cut to an integer,
// a boolean as 0 or 1, anything else 0 (lua_tointeger answers 0 for a string
// that is no number).
int result_of(lua_State* L) {
    switch (lua_type(L, -1)) {
        case LUA_TNUMBER:
        case LUA_TSTRING:
            return static_cast<int>(lua_tointeger(L, -1));
        case LUA_TBOOLEAN:
            return lua_toboolean(L, -1);
        default:
            return 0;
    }
}

// Slots on the anchor thread's stack.
constexpr int kFunctionTableSlot = 1;
constexpr int kTracebackNameSlot = 2;

}  // namespace

lua_State* LuaStack::makeAnchorThread() {
    toluafix_push_function_table(state);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return nullptr;
    }
    lua_State* thread = lua_newthread(state);
    // The registry keeps the thread, and with it its stack, for the state's life.
    luaL_ref(state, LUA_REGISTRYINDEX);
    lua_xmove(state, thread, 1);
    lua_pushliteral(thread, "__G__TRACKBACK__");
    anchors = thread;
    return anchors;
}

void LuaStack::pushTraceback() {
    if (lua_State* thread = anchorThread()) {
        lua_pushvalue(thread, kTracebackNameSlot);
        lua_xmove(thread, state, 1);
    } else {
        lua_pushliteral(state, "__G__TRACKBACK__");
    }
    // Raw: this runs outside any protected call (see raw_global.h).
    lua_rawget(state, LUA_GLOBALSINDEX);
}

int LuaStack::pushMessageHandler(int depth) {
    pushTraceback();
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return 0;
    }
    lua_insert(state, -(depth + 1));
    return lua_gettop(state) - depth;
}

bool LuaStack::protectedCall(int numArgs, int numResults, int handlerIndex) {
    const BoundCallLevel outer = bound_call_suspend();
    ++callDepth;
    const int status = lua_pcall(state, numArgs, numResults, handlerIndex);
    --callDepth;
    bound_call_resume(outer);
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
    lua_State* thread = anchorThread();
    if (!thread) return false;
    lua_rawgeti(thread, kFunctionTableSlot, handler);
    lua_xmove(thread, state, 1);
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
    const int result = result_of(state);
    lua_pop(state, handler ? 2 : 1);
    return result;
}

// callFunction's steps without what restoring the top makes moot: the
// function was just found to be one, and nothing needs popping.
int LuaStack::callHandler(int handler, int numArgs) {
    const int base = lua_gettop(state) - numArgs;
    int result = 0;
    if (pushHandlerFunction(handler)) {
        if (numArgs > 0) lua_insert(state, -(numArgs + 1));
        if (protectedCall(numArgs, 1, pushMessageHandler(numArgs + 1))) result = result_of(state);
    }
    lua_settop(state, base);
    return result;
}

// The values cross from the anchor thread in two moves: the name of
// "__G__TRACKBACK__" first, looked up in the state's own globals as
// pushTraceback does, then the function with the first argument. A fixed
// string's slot is found before anything goes above the slots.
LuaStack::HandlerCall LuaStack::beginHandlerCall(int handler, const FixedText* first) {
    const int base = lua_gettop(state);
    lua_State* thread = anchorThread();
    if (!thread) return {base, 0, 0, false};
    const int firstSlot = first ? fixedSlot(thread, *first) : 0;
    lua_rawgeti(thread, kFunctionTableSlot, handler);
    if (!lua_isfunction(thread, -1)) {
        lua_pop(thread, 1);
        return {base, 0, 0, false};
    }
    lua_pushvalue(thread, kTracebackNameSlot);
    lua_xmove(thread, state, 1);
    lua_rawget(state, LUA_GLOBALSINDEX);  // raw: see raw_global.h
    const int messageHandler = lua_isfunction(state, base + 1) ? base + 1 : 0;
    if (firstSlot) lua_pushvalue(thread, firstSlot);
    lua_xmove(thread, state, firstSlot ? 2 : 1);
    if (first && !firstSlot) lua_pushstring(state, first->c_str());
    return {base, messageHandler, first ? 1 : 0, true};
}

int LuaStack::finishHandlerCall(const HandlerCall& call, int numArgs) {
    const int result = protectedCall(call.arguments + numArgs, 1, call.messageHandler) ? result_of(state) : 0;
    lua_settop(state, call.base);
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
