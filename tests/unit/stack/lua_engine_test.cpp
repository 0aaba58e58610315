/*
 * Checks the facade over the Lua stack: one instance per process, its installation as script
 * engine, and calls it forwards. The fixture supplies facade, stack and the state L; tests that
 * need object destruction reported install the facade in the ScriptEngineManager first.
 */
#include "engine/core/Node.h"
#include "stack_fixture.h"

TEST_F(StackTest, OneFacadeAndOneStatePerProcessUntilDeleted) {
    EXPECT_EQ(engine::LuaEngine::getInstance(), facade);
    EXPECT_EQ(engine::LuaEngine::getInstance()->getStack()->getState(), L);
    EXPECT_EQ(facade->scriptLanguage(), engine::kScriptTypeLua);
}

TEST_F(StackTest, DeletingTheFacadeUninstallsIt) {
    engine::ScriptEngineManager::getInstance()->setScriptEngine(facade);
    run("old_state = true");
    delete facade;
    EXPECT_EQ(engine::ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
    // Objects destroyed afterwards report to nobody.
    engine::Node::create();
    // The created node sits in the autorelease pool, so clearing the pool destroys it while no
    // engine is installed.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // Replaces the deleted pointer, so the fixture's member refers to a live facade again.
    facade = engine::LuaEngine::getInstance();
    // By content: the new stack may well take the freed one's address.
    lua_State* fresh = facade->getStack()->getState();
    lua_getglobal(fresh, "old_state");
    EXPECT_TRUE(lua_isnil(fresh, -1)) << "a new facade opens a new state";
    lua_pop(fresh, 1);
}

TEST_F(StackTest, ForwardedRunsLeaveTheStackAsTheyFoundIt) {
    write("five.lua", "return 5");
    write("broken.lua", "return (");
    // A marker under the calls: after successes and failures alike it must be the one value left.
    lua_pushstring(L, "left over");
    EXPECT_EQ(facade->runString("return true"), 1);
    EXPECT_EQ(facade->runString("return ("), 0);
    EXPECT_EQ(facade->runScriptFile("five.lua"), 5);
    EXPECT_EQ(facade->runScriptFile("broken.lua"), 0) << "the load's message goes too";
    run("function eleven() return 11 end");
    EXPECT_EQ(facade->callGlobalFunction("eleven"), 11);
    EXPECT_EQ(facade->copyHandler(999), -1);
    EXPECT_FALSE(facade->reportScriptAssert("outside any call"));
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_STREQ(lua_tostring(L, 1), "left over");
    lua_settop(L, 0);

    facade->addScriptSearchPath("extra");
    // ";extra/?.lua" has 12 characters, hence sub(-12).
    run("assert(package.path:sub(-12) == ';extra/?.lua')");
    EXPECT_EQ(facade->reloadModule(""), 1);
}

TEST_F(StackTest, DroppingAnObjectCutsItsUserDatumLoose) {
    engine::ScriptEngineManager::getInstance()->setScriptEngine(facade);
    engine::Node* node = new engine::Node();
    stack->pushObjectValue(node, "cc.Node");
    lua_setglobal(L, "node");
    // Drops the one reference held since new. The script value keeps its type name, but a method
    // call on it now raises an error.
    node->release();
    run("assert(tolua.type(node) == 'cc.Node')");
    run("assert(not pcall(node.getTag, node), 'the object is gone')");
    engine::ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
}

TEST_F(StackTest, ConfigurationTextsGoToTheScriptHook) {
    EXPECT_FALSE(facade->sendConfigToScript(1, "none yet"));
    // The hook's return value becomes the answer, so kind 1 gives false and kind 2 true.
    run("function __onParseConfig(kind, text) received = {kind, text} return kind == 2 end");
    EXPECT_FALSE(facade->sendConfigToScript(1, "first"));
    // The text has a zero byte in the middle; all three bytes must reach the script.
    EXPECT_TRUE(facade->sendConfigToScript(2, std::string("a\0b", 3)));
    run("assert(received[1] == 2 and received[2] == 'a\\0b')");
    // A hook that is no function counts as no hook and leaves nothing on the stack.
    run("__onParseConfig = 'not a function'");
    EXPECT_FALSE(facade->sendConfigToScript(2, "x"));
    EXPECT_EQ(lua_gettop(L), 0);
}
