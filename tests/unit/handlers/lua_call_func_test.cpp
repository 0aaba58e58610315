// The script call-func action: its execute, and clone with its own handler id.
#include "engine/core/ActionManager.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "manual/engine/lua_call_func.h"
#include "handlers_fixture.h"

// Runs call-func actions on nodes of a live scene and checks who gets called: the Lua handler
// stored for the action, or the C++ callback it was created with. runOn gives each run a node with
// its own name, and the name that comes back tells which run it was. The clone tests follow the
// handler ids through the handler manager, where source and copy have separate entries.
class LuaCallFuncTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(0);
    }

    // Runs the action on a new running node named `name`, one frame.
    void runOn(engine::Action* action, const char* name) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        scene->addChild(node);
        node->runAction(action);
        engine::Director::getInstance()->mainLoop(0.1f);
    }

    int handlerOf(engine::Ref* action) { return handlers->findObjectHandler(action, Kind::CALL_FUNC_ACTION); }

    engine::Scene* scene = nullptr;
};

TEST_F(LuaCallFuncTest, WithoutACallbackItActsAsTheEngineCallFunc) {
    auto* action = new engine::LuaCallFunc();
    action->autorelease();
    handlers->setObjectHandler(action, store("function(target) calls[#calls + 1] = target:getName() end"),
                               Kind::CALL_FUNC_ACTION);
    runOn(action, "first");
    EXPECT_EQ(callsSoFar(), "first");
}

TEST_F(LuaCallFuncTest, ACallbackRunsInsteadOfTheScriptEvent) {
    void* calledWith = nullptr;
    engine::Node* target = nullptr;
    // The callback writes to these locals by reference, which works because runOn runs the action
    // before it returns.
    engine::LuaCallFunc* action = engine::LuaCallFunc::create([&](void* a, engine::Node* t) {
        calledWith = a;
        target = t;
    });
    // A handler is stored as well, so the empty record at the end shows that the callback took
    // precedence.
    record(action, 2);
    runOn(action, "node");
    EXPECT_EQ(calledWith, action);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getName(), "node");
    EXPECT_EQ(callsSoFar(), "") << "the engine's call-func event was not sent";
}

TEST_F(LuaCallFuncTest, CloneCopiesTheHandlerUnderANewId) {
    auto* action = new engine::LuaCallFunc();
    // Callers have to expect null from clone.
    EXPECT_EQ(action->clone(), nullptr) << "no script handler, no clone";

    const int original = store("function(target) calls[#calls + 1] = target:getName() end");
    handlers->setObjectHandler(action, original, Kind::CALL_FUNC_ACTION);
    engine::LuaCallFunc* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    const int copied = handlerOf(copy);
    EXPECT_GT(copied, 0);
    EXPECT_NE(copied, original);
    // The ids differ, yet both lead to the same Lua function in the registry table.
    EXPECT_EQ(eval("debug.getregistry().toluafix_refid_function_mapping[" + std::to_string(copied) +
                   "] == debug.getregistry().toluafix_refid_function_mapping[" + std::to_string(original) + "]"),
              "true");

    runOn(copy, "copy");
    // Dropping the copy's handler must not take the function from the source, which is why a
    // shared id would not do.
    handlers->clearObjectHandlers(copy);
    EXPECT_EQ(handlerOf(action), original) << "the source keeps its handler";
    runOn(action, "source");
    EXPECT_EQ(callsSoFar(), "copy | source");
    action->release();
}

TEST_F(LuaCallFuncTest, CloneKeepsTheCallback) {
    int calls = 0;
    engine::LuaCallFunc* action = engine::LuaCallFunc::create([&calls](void*, engine::Node*) { ++calls; });
    // The handler does nothing, but without one clone would return null and never get to copy the
    // callback.
    handlers->setObjectHandler(action, store("function() end"), Kind::CALL_FUNC_ACTION);
    engine::LuaCallFunc* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    runOn(copy, "copy");
    EXPECT_EQ(calls, 1);
}
