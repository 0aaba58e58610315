#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/module_registration.h"
#include "manual/tolua_fix.h"

// The script runtime with its modules, installed as the engine's script engine, an empty handler
// manager, a headless 960 x 640 view, and the engine log captured.
class HandlersTest : public ::testing::Test {
protected:
    using Kind = engine::ScriptHandlerMgr::HandlerType;

    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        facade = engine::LuaEngine::getInstance();
        engine::ScriptEngineManager::getInstance()->setScriptEngine(facade);
        engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless(engine::Size(960, 640)));
        handlers = engine::ScriptHandlerMgr::getInstance();
        handlers->init();
        L = facade->getStack()->getState();
        // The modules' classes ("cc.TableView", "ccs.Armature", ...), as at start-up.
        register_script_modules(L);
        lua_settop(L, 0);
        defineDescribe();
    }

    void TearDown() override {
        engine::Director::resetInstance();
        handlers->init();
        delete facade;
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::setLogSink(nullptr);
    }

    // Runs Lua source that must compile and run.
    void run(const std::string& source) {
        ASSERT_EQ(luaL_dostring(L, source.c_str()), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }

    // The value of a Lua expression, as tostring gives it.
    std::string eval(const std::string& expression) {
        const std::string chunk = "return tostring(" + expression + ")";
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_settop(L, 0);
            return "error: " + error;
        }
        std::string value = lua_tostring(L, -1);
        lua_settop(L, 0);
        return value;
    }

    // Stores the function a Lua expression yields under a new handler id.
    int store(const std::string& function) {
        const std::string chunk = "return " + function;
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
        const int handler = toluafix_store_function(L, -1, 0);
        lua_settop(L, 0);
        return handler;
    }

    // Gives `object` a handler of `kind` that appends a description of its
    // arguments to the global `calls` and answers `result` (a Lua expression).
    int record(void* object, int kind, const std::string& result = "1") {
        const int handler = store("function(...) calls[#calls + 1] = describe(...) return " + result + " end");
        handlers->setObjectHandler(object, handler, static_cast<Kind>(kind));
        return handler;
    }

    // describe(...): the type of each argument (tolua.type, with the value of
    // numbers and texts), joined by spaces; `calls`: what record() saw.
    void defineDescribe() {
        run(R"lua(
          function describe(...)
            local parts = {}
            for i = 1, select("#", ...) do
              local v = select(i, ...)
              local t = tolua.type(v)
              if t == "number" or t == "string" then t = t .. ":" .. tostring(v) end
              parts[#parts + 1] = t
            end
            return table.concat(parts, " ")
          end
          calls = {}
        )lua");
    }

    std::string callsSoFar() { return eval("table.concat(calls, ' | ')"); }

    std::vector<std::string> log;
    engine::LuaEngine* facade = nullptr;
    engine::ScriptHandlerMgr* handlers = nullptr;
    lua_State* L = nullptr;
};
