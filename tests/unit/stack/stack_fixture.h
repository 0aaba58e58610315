/*
 * Gives a Lua engine test a private world and takes it apart again. The log sink goes in first, so
 * lines logged while the engine is created are already captured, and a test can search them with
 * `logged`. The facade owns the way to the state: `stack` and `L` are both reached through it and
 * are of no use once it is deleted.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "manual/lua_engine.h"

// A fresh facade and Lua state per test, the engine log captured, and a
// scratch folder as the only search path.
class StackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        folder = std::filesystem::temp_directory_path() /
                 ("stack_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->addSearchPath(folder.string());
        facade = engine::LuaEngine::getInstance();
        stack = facade->getStack();
        L = stack->getState();
        lua_settop(L, 0);
    }

    void TearDown() override {
        // The facade goes first and the sink last, so lines logged during the teardown still find
        // `log` alive.
        delete facade;
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(folder);
        engine::setLogSink(nullptr);
    }

    void write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Runs Lua source that must compile and run.
    void run(const char* source) { ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1); }

    bool logged(const std::string& fragment) const {
        for (const std::string& line : log)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log;
    std::filesystem::path folder;
    engine::LuaEngine* facade = nullptr;
    engine::LuaStack* stack = nullptr;
    lua_State* L = nullptr;
};
