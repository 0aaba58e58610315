// The script component where scripts cannot look: the Lua stack around its
// callbacks, and components that outlive their Lua state.
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "manual/component_lua.h"
#include "handlers_fixture.h"

// Runs script components from real files: each test writes a small Lua chunk into a folder of its
// own process, which SetUp adds to the search path of a fresh FileUtils so that a bare file name
// resolves. The tests then drive the component's callbacks, read its table through pushScriptTable
// and watch the height of the shared stack L.
class ComponentLuaTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("component_lua_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->addSearchPath(folder.string());
    }

    void TearDown() override {
        HandlersTest::TearDown();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(folder);
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(ComponentLuaTest, CallbacksLeaveTheStackAsTheyFoundIt) {
    write("only_update.lua", "return {update = function(self, dt) seen = dt end}");
    write("number.lua", "return 42");
    // With a marker below, the right height is 1, so one pop too many shows as 0 and a leftover as
    // 2.
    lua_pushliteral(L, "below");
    engine::ComponentLua* loaded = engine::ComponentLua::create("only_update.lua");
    engine::ComponentLua* unloaded = engine::ComponentLua::create("number.lua");
    for (engine::ComponentLua* component : {loaded, unloaded}) {
        ASSERT_NE(component, nullptr);
        component->onEnter();
        EXPECT_EQ(lua_gettop(L), 1);
        component->update(0.5f);
        EXPECT_EQ(lua_gettop(L), 1);
        component->onExit();
        EXPECT_EQ(lua_gettop(L), 1);
    }
    EXPECT_EQ(eval("seen"), "0.5");
    // eval has emptied the stack, so the marker is pushed again.
    lua_pushliteral(L, "below");
    unloaded->pushScriptTable();
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
}

TEST_F(ComponentLuaTest, TheConstructorWorksInAStateWithoutTheTable) {
    write("table.lua", "return {value = 3}");
    // Built with new, the component belongs to the test, which releases it at the end.
    auto* component = new engine::ComponentLua("table.lua");
    component->pushScriptTable();
    lua_getfield(L, -1, "value");
    EXPECT_EQ(lua_tointeger(L, -1), 3);
    lua_settop(L, 0);
    component->release();
}

TEST_F(ComponentLuaTest, AComponentMayOutliveItsState) {
    write("table.lua", "return {onExit = function() end}");
    engine::ComponentLua* component = engine::ComponentLua::create("table.lua");
    component->retain();
    delete facade;
    // Both facade and L must move to the new engine: the checks below use L, and TearDown deletes
    // facade.
    facade = engine::LuaEngine::getInstance();
    engine::ScriptEngineManager::getInstance()->setScriptEngine(facade);
    L = facade->getStack()->getState();
    component->onExit();
    component->pushScriptTable();
    EXPECT_TRUE(lua_isnil(L, -1)) << "the new state holds no table of it";
    lua_settop(L, 0);
    component->release();
}
