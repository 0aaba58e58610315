/*
 * Exercises the Lua stack wrapper directly: opening a state, calling functions by stack position
 * or stored handler, pushing tagged values, loading modules and logging errors. The tests share
 * the fixture's state L and its captured log. Many put a marker string below the call and check
 * lua_gettop afterwards, because a call must remove its function and arguments but leave the
 * caller's values. Chunks passed to run leave their return values on the stack, which is how
 * functions get there to be called or stored.
 */
#include <cstring>
#include <string>

#include "engine/core/Node.h"
#include "engine/deprecated/Array.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Double.h"
#include "engine/deprecated/String.h"
#include "manual/script_loader.h"
#include "manual/tolua_fix.h"
#include "stack_fixture.h"

namespace {

// An engine class that no registration records.
class Unrecorded : public engine::Ref {};

// Lets a script reach raiseScriptAssert from inside a running call. For a nil argument
// lua_tostring gives null, which stands for an assert without a message.
int raise_assert_with_message(lua_State* L) {
    engine::LuaEngine::getInstance()->getStack()->raiseScriptAssert(lua_tostring(L, 1));
    return 0;
}

}  // namespace

TEST_F(StackTest, OpeningLeavesTheGlobalTableOnTopAndPutsTheSearcherSecond) {
    engine::LuaStack* fresh = engine::LuaStack::create();
    lua_State* S = fresh->getState();
    ASSERT_EQ(lua_gettop(S), 1);
    EXPECT_TRUE(lua_rawequal(S, -1, LUA_GLOBALSINDEX));

    // A bare state supplies the stock Lua file searcher for comparison. It is a C function
    // address, so it stays comparable after that state is closed.
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    luaL_dostring(plain, "return package.loaders[2]");
    const lua_CFunction luaFileSearcher = lua_tocfunction(plain, -1);
    lua_close(plain);

    luaL_dostring(S, "return package.loaders[2], package.loaders[3], #package.loaders");
    EXPECT_EQ(lua_tocfunction(S, -3), &script_module_loader);
    EXPECT_EQ(lua_tocfunction(S, -2), luaFileSearcher);
    // Lua 5.1 starts with four searchers; the inserted one makes five and moves the stock file
    // searcher from place 2 to 3.
    EXPECT_EQ(lua_tointeger(S, -1), 5);
}

TEST_F(StackTest, CallFunctionTurnsTheResultIntoAnInteger) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"7", 7}, {"'7'", 7}, {"7.9", 7}, {"true", 1}, {"false", 0}, {"nil", 0}, {"{}", 0}};
    for (const auto& c : cases) {
        // The marker shows that the call removes its function and result and nothing below them.
        lua_pushstring(L, "below");
        run((std::string("return function() return ") + c.value + " end").c_str());
        EXPECT_EQ(stack->callFunction(0), c.expected) << c.value;
        EXPECT_EQ(lua_gettop(L), 1) << c.value;
        lua_settop(L, 0);
    }
}

TEST_F(StackTest, AFailedCallGivesZeroAndReachesTheTracebackOnce) {
    for (const bool withTraceback : {false, true}) {
        // The handler is set or cleared on both passes, as the global outlives a single call. Its
        // returned 'x' must not be left on the stack.
        run(withTraceback ? "calls = {} __G__TRACKBACK__ = function(e) calls[#calls + 1] = e return 'x' end"
                          : "__G__TRACKBACK__ = nil");
        log.clear();
        lua_pushstring(L, "below");
        // Level 0 keeps the file position out of the message, so it can be compared as exactly
        // 'boom arg'.
        run("return function(a) error('boom ' .. a, 0) end");
        lua_pushstring(L, "arg");
        EXPECT_EQ(stack->callFunction(1), 0);
        EXPECT_EQ(lua_gettop(L), 1);
        EXPECT_STREQ(lua_tostring(L, 1), "below");
        lua_settop(L, 0);
        if (withTraceback) {
            run("assert(#calls == 1 and calls[1] == 'boom arg')");
            EXPECT_TRUE(log.empty()) << "the traceback reports the error";
        } else {
            EXPECT_TRUE(logged("[LUA ERROR] boom arg"));
        }
    }
}

TEST_F(StackTest, CallingAValueThatIsNoFunctionPopsItAndItsArguments) {
    lua_pushstring(L, "below");
    // With one argument announced, 6 is the argument and 5 stands where the function should be;
    // both go.
    lua_pushinteger(L, 5);
    lua_pushinteger(L, 6);
    EXPECT_EQ(stack->callFunction(1), 0);
    EXPECT_EQ(lua_gettop(L), 1);
}

// What lay below the arguments is the caller's frame (a bound function's own
// arguments, say): it stays whatever the call does.
TEST_F(StackTest, CallHandlerKeepsWhatLayBelowItsArguments) {
    run("return function(a, b) return a + b end");
    // The stored reference outlives the stack slot, so clearing the stack does not lose the
    // function.
    const int handler = toluafix_store_function(L, -1, 0);
    lua_settop(L, 0);
    lua_pushstring(L, "below");
    lua_pushinteger(L, 2);
    lua_pushinteger(L, 3);
    EXPECT_EQ(stack->callHandler(handler, 2), 5);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_STREQ(lua_tostring(L, 1), "below");
    lua_pushinteger(L, 9);
    // An id that was not stored in this test: the call gives 0 and still takes its argument off
    // the stack.
    EXPECT_EQ(stack->callHandler(handler + 100, 1), 0);
    EXPECT_EQ(lua_gettop(L), 1);
    // An error inside the handler must clean up just as a missing handler does.
    run("return function() error('raised') end");
    const int raising = toluafix_store_function(L, -1, 0);
    lua_pop(L, 1);
    EXPECT_EQ(stack->callHandler(raising, 0), 0);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_STREQ(lua_tostring(L, 1), "below");
}

TEST_F(StackTest, ScriptAssertsRaiseOnlyInsideACall) {
    EXPECT_FALSE(stack->raiseScriptAssert("outside"));
    EXPECT_EQ(lua_gettop(L), 0);
    lua_register(L, "raise_assert", raise_assert_with_message);
    // The traceback function collects the messages, which makes the exact assert texts checkable
    // from Lua.
    run("seen = {} __G__TRACKBACK__ = function(e) seen[#seen + 1] = e end");
    for (const char* argument : {"'broken'", "nil"}) {
        run((std::string("return function() raise_assert(") + argument + ") after = true end").c_str());
        EXPECT_EQ(stack->callFunction(0), 0);
    }
    run("assert(seen[1] == 'ASSERT FAILED ON LUA EXECUTE: broken', seen[1])");
    run("assert(seen[2] == 'ASSERT FAILED ON LUA EXECUTE: unknown', seen[2])");
    // The assert ends the script function at once, so the statement after it never ran.
    run("assert(after == nil)");
}

TEST_F(StackTest, HandlerCallsWithResultsAndIntoAnArray) {
    // Five results of different types; a call takes as many as it asks for, from the front.
    run("return function(a) return a, 'two', true, io.stdout, {} end");
    const int handler = toluafix_store_function(L, -1, 0);
    lua_settop(L, 0);

    int seen = 0;
    lua_pushinteger(L, 1);
    // The callback finds its results on top, the first one deepest: with two, -2 is the argument
    // and -1 is 'two'. It has to pop them itself.
    EXPECT_EQ(stack->callHandlerWithResults(handler, 1, 2, [&](lua_State* S, int count) {
        seen = count;
        EXPECT_EQ(lua_tointeger(S, -2), 1);
        lua_pop(S, count);
    }), 1);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(lua_gettop(L), 0);
    // The null callback is no problem here because an unknown handler ends before it would be
    // used.
    EXPECT_EQ(stack->callHandlerWithResults(handler + 100, 0, 1, nullptr), 1) << "no function: nothing called";

    // Results arrive last first; a file handle or a table holds no engine object and is left out.
    engine::__Array* results = engine::__Array::create();
    lua_pushnumber(L, 2.5);
    EXPECT_TRUE(stack->callHandlerIntoArray(handler, 1, 5, *results));
    EXPECT_EQ(lua_gettop(L), 1) << "the argument's place stays, holding nil";
    // Five results minus the file handle and the table leave three: true, 'two' and 2.5, in
    // reverse order of return.
    ASSERT_EQ(results->count(), 3);
    EXPECT_TRUE(dynamic_cast<engine::__Bool*>(results->getObjectAtIndex(0))->getValue());
    EXPECT_EQ(dynamic_cast<engine::__String*>(results->getObjectAtIndex(1))->getCString(), std::string("two"));
    EXPECT_EQ(dynamic_cast<engine::__Double*>(results->getObjectAtIndex(2))->getValue(), 2.5);
}

TEST_F(StackTest, TaggedValuesPushAsTables) {
    using engine::LuaValue;
    engine::LuaValueList list{LuaValue::fromInt(1), LuaValue::fromString("two")};
    engine::Node* node = engine::Node::create();
    Unrecorded* ghost = new Unrecorded();
    // Hands the creating reference to the pool, so the test needs no release of its own.
    ghost->autorelease();
    engine::LuaValueTable table{
        {"flag", LuaValue::fromBoolean(true)},
        {"list", LuaValue::fromList(list)},
        {"ratio", LuaValue::fromFloat(0.5f)},
        {"node", LuaValue::fromObject(node, "cc.Node")},
        {"ghost", LuaValue::fromObject(ghost, "no.SuchType")},
        {"empty", LuaValue::fromTable({})},
    };
    stack->pushValueTable(table);
    lua_setglobal(L, "t");
    EXPECT_EQ(lua_gettop(L), 0);
    run("assert(t.flag == true and t.ratio == 0.5 and next(t.empty) == nil)");
    run("assert(#t.list == 2 and t.list[1] == 1 and t.list[2] == 'two')");
    run("assert(tolua.type(t.node) == 'cc.Node')");
    run("assert(t.ghost == nil, 'an object of an undeclared type is left out')");
    // Six entries went in and the ghost was left out, which leaves five.
    run("local n = 0 for _ in pairs(t) do n = n + 1 end assert(n == 5)");

    // An element left out makes no hole in a list: the 3 moves up to index 1 and the length is 1.
    stack->pushValueList({LuaValue::fromObject(ghost, "no.SuchType"), LuaValue::fromInt(3)});
    EXPECT_EQ(lua_objlen(L, -1), 1u);
    lua_rawgeti(L, -1, 1);
    EXPECT_EQ(lua_tointeger(L, -1), 3);
}

TEST_F(StackTest, PushesAddOneValueEach) {
    stack->pushIntValue(-4);
    stack->pushFloatValue(0.25f);
    stack->pushLongValue(-7);
    stack->pushBooleanValue(true);
    // With a length given, the zero byte is kept and three bytes arrive; without one, the text
    // ends at the zero byte and one byte arrives.
    stack->pushStringValue("a\0b", 3);
    stack->pushStringValue("c\0d");
    stack->pushNilValue();
    // A null object becomes nil but still takes its place, so callers can count on one value per
    // push.
    stack->pushObjectValue(nullptr, "cc.Node");
    ASSERT_EQ(lua_gettop(L), 8);
    EXPECT_EQ(lua_tointeger(L, 1), -4);
    EXPECT_EQ(lua_tonumber(L, 2), 0.25);
    EXPECT_EQ(lua_tonumber(L, 3), -7);
    EXPECT_TRUE(lua_toboolean(L, 4));
    EXPECT_EQ(lua_objlen(L, 5), 3u);
    EXPECT_EQ(lua_objlen(L, 6), 1u);
    EXPECT_TRUE(lua_isnil(L, 7));
    EXPECT_TRUE(lua_isnil(L, 8));
}

TEST_F(StackTest, PathsLoadersAndModules) {
    run("package.path = 'old'");
    stack->appendPackagePath("dir");
    run("assert(package.path == 'old;dir/?.lua', package.path)");
    EXPECT_EQ(lua_gettop(L), 0);

    // An empty or null name is answered with 1 and no module is loaded.
    EXPECT_EQ(stack->reloadModule(""), 1);
    EXPECT_EQ(stack->reloadModule(nullptr), 1);
    write("counter.lua", "loads = (loads or 0) + 1 return loads");
    // The require runs the file once and the reload runs it again, so loads reaches 2;
    // package.loaded then holds the new return value.
    run("package.path = '?.lua' require 'counter'");
    EXPECT_EQ(stack->reloadModule("counter"), 0);
    run("assert(loads == 2 and package.loaded.counter == 2)");
    // A name is never run as source text.
    EXPECT_EQ(stack->reloadModule("x'); injected = true; --"), 0);
    run("assert(injected == nil)");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(StackTest, CopyHandlerStoresTheSameFunctionAgain) {
    run("return function() return 42 end");
    const int handler = toluafix_store_function(L, -1, 0);
    lua_settop(L, 0);
    const int copy = stack->copyHandler(handler);
    // The copy gets an id of its own, so dropping the original leaves the copy callable.
    EXPECT_GT(copy, handler);
    lua_settop(L, 0);
    stack->dropHandler(handler);
    EXPECT_EQ(stack->callHandler(handler, 0), 0);
    EXPECT_EQ(stack->callHandler(copy, 0), 42);
    // The dropped id can no longer be copied.
    EXPECT_EQ(stack->copyHandler(handler), -1);
}

TEST_F(StackTest, PrintIsSilentAndReleasePrintLogs) {
    run("print(1, nil, 'x') release_print(1, nil, 'x') release_print()");
    // Three calls but two entries: the plain print wrote nothing, and an empty release_print still
    // logs its prefix.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "[LUA-print] 1\tnil\tx");
    EXPECT_EQ(log[1], "[LUA-print] ");
    // The silent print still converts its arguments, so a tostring that returns no string raises
    // an error.
    EXPECT_NE(luaL_dostring(L, "tostring = function() return {} end print(1)"), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("'tostring' must return a string to 'print'"), std::string::npos);
}

TEST_F(StackTest, RunStringLogsWhatDoesNotCompile) {
    EXPECT_EQ(stack->runString("return 3"), 3);
    EXPECT_EQ(stack->runString("return ("), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    // For a chunk from text, Lua uses the source itself as the name in its message.
    EXPECT_TRUE(logged("[LUA ERROR] [string \"return (\"]:1:"));
    EXPECT_EQ(stack->callGlobalFunction("no_such_function"), 0);
    run("function seven() return 7 end");
    EXPECT_EQ(stack->callGlobalFunction("seven"), 7);
}
