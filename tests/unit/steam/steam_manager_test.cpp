/*
 * Drives the SteamManager class from Lua against a simulated store client. The tests call the
 * binding through `run` and read the results back as text through `global`. Purchases take the
 * longer path: a record is queued at the client, a frame of the director pumps it, the manager
 * receives it, runs the project's SDKManager.lua and calls the global function onSteamPayCallBack.
 * A script must therefore call getInstance before the frames that are to deliver anything, because
 * that call registers the callback and starts the pump.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "manual/lua_engine.h"
#include "manual/lua_type_names.h"
#include "steam/SteamManager.h"
#include "steam/steam_manager_binding.h"
#include "steam/testing/simulated_client.h"

namespace {

namespace client = steam::testing;

// The flag is passed as a raw byte, not a bool, so that a test can send values other than 0 and 1.
MicroTxnAuthorizationResponse_t purchase(uint64 orderId, uint8 authorised) {
    MicroTxnAuthorizationResponse_t record{};
    record.m_unAppID = 480;
    record.m_ulOrderID = orderId;
    record.m_bAuthorized = authorised;
    return record;
}

// The script runtime with the Steam class registered as at launch, a project
// folder as the only search path and a running store client.
class SteamManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _project = std::filesystem::temp_directory_path() / ("steam-test-" + std::to_string(::getpid()));
        // The folder name holds only the process id, so tests in one process share it and a run
        // that broke off may have left files behind.
        std::filesystem::remove_all(_project);
        std::filesystem::create_directories(_project / "src/platform");
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setSearchPaths({_project.string() + "/"});

        client::startClient();
        // The client has to be started before this call can succeed. A failure here skips the test
        // body, but TearDown still runs, which is why `_engine` starts as null.
        ASSERT_TRUE(SteamAPI_Init());
        _engine = engine::LuaEngine::getInstance();
        engine::ScriptEngineManager::getInstance()->setScriptEngine(_engine);
        L = _engine->getStack()->getState();
        lua_settop(L, 0);
        // The binding registers into the table on top of the stack, here the globals, and takes it
        // off again.
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        EXPECT_EQ(1, open_steam_manager_binding(L));
        EXPECT_EQ(0, lua_gettop(L)) << "the binding pops the table it registered into";
    }

    void TearDown() override {
        // The manager goes first, while the director that drives its pump and the client that
        // holds its callback still exist. The engine is deleted only after the pool has been
        // cleared, so objects released there still find a Lua state.
        SteamManager::resetInstance();
        engine::Director::resetInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        delete _engine;
        client::resetClient();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(_project);
    }

    // Runs Lua code; the error text when it raises, else "".
    std::string run(const std::string& code) {
        std::string error;
        if (luaL_dostring(L, code.c_str()) != 0) error = lua_tostring(L, -1);
        // Clears results and error text alike, so a later check for an empty stack sees only what
        // the engine left there.
        lua_settop(L, 0);
        return error;
    }
    std::string global(const char* name) {
        lua_getglobal(L, name);
        // Nil and booleans are spelt out because lua_tostring gives null for them. The text is
        // copied before the pop, since Lua may free the string once it is off the stack.
        std::string text = lua_isnil(L, -1)       ? "nil"
                           : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                                  : lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }
    void writePurchaseScript(const std::string& source) {
        // Opening the file empties it, so a test can replace the script between two purchases. The
        // temporary stream is closed at the end of the statement, before a frame can load the
        // script.
        std::ofstream(_project / "src/platform/SDKManager.lua") << source;
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.0f / 30);
    }

    std::filesystem::path _project;
    engine::LuaEngine* _engine = nullptr;
    lua_State* L = nullptr;
};

TEST_F(SteamManagerTest, TheClassIsAGlobalOfItsOwnRecordedInBothMaps) {
    EXPECT_EQ("", run("assert(type(SteamManager) == 'table')\n"
                      "assert(type(SteamManager.getInstance) == 'function')\n"
                      "assert(type(SteamManager.getUserToken) == 'function')\n"
                      "local m = SteamManager:getInstance()\n"
                      "assert(tolua.type(m) == 'SteamManager', tolua.type(m))\n"
                      "assert(m.addChild == nil, 'no functions of cc.Node')\n"));
    // The C++ type and the class name are looked up in separate maps, and both must lead to the
    // same Lua type name.
    const std::string* byType = lua_type_by_cpp_type.lookup(typeid(SteamManager));
    ASSERT_NE(nullptr, byType);
    EXPECT_EQ("SteamManager", *byType);
    ASSERT_NE(lua_type_by_class_name.find("SteamManager"), lua_type_by_class_name.end());
    EXPECT_EQ("SteamManager", lua_type_by_class_name.find("SteamManager")->second);
}

TEST_F(SteamManagerTest, TheFirstGetInstanceRegistersTheCallbackAndStartsOnePumpPerFrame) {
    // Frames that pass before the first getInstance must neither pump nor register, so simply
    // registering the binding has no effect on the client.
    frames(3);
    EXPECT_EQ(0u, client::pumpCount());
    EXPECT_EQ(0u, client::registeredCallbackCount(152));

    EXPECT_EQ("", run("first = SteamManager:getInstance()\n"
                      "assert(rawequal(first, SteamManager:getInstance()))\n"));
    EXPECT_EQ(1u, client::registeredCallbackCount(152));
    EXPECT_EQ(0u, client::pumpCount()) << "the binding itself never pumps";

    // getInstance has been called twice by now. A pump started by each call would give 8 here
    // instead of 4.
    frames(4);
    EXPECT_EQ(4u, client::pumpCount());
}

TEST_F(SteamManagerTest, TheTicketIsUpperCaseHexadecimalAndNeverPumps) {
    // 0x00 and 0x09 show that small bytes keep their leading zero, and the zero in front shows
    // that the ticket is not treated as a terminated string.
    client::setTicket({0x00, 0xAB, 0x5F, 0x80, 0xFF, 0x09});
    EXPECT_EQ("", run("token = SteamManager:getInstance():getUserToken()"));
    EXPECT_EQ("00AB5F80FF09", global("token"));
    EXPECT_EQ(1u, client::ticketRequestCount());
    EXPECT_EQ(0u, client::pumpCount());

    EXPECT_EQ("", run("again = SteamManager:getInstance():getUserToken()"));
    EXPECT_EQ(2u, client::ticketRequestCount()) << "every call asks for a new ticket";
}

TEST_F(SteamManagerTest, TheTicketTextIsBoundedByTheBufferWhateverTheClientReports) {
    // The client fills 1024 bytes but claims 5000. The text must stop at the 1024 real bytes,
    // which makes 2048 digits; following the claim would read past the buffer.
    client::setTicket(std::vector<uint8>(1024, 0x5A));
    client::reportTicketLength(5000);
    EXPECT_EQ("", run("token = SteamManager:getInstance():getUserToken()"));
    std::string expected;
    for (int i = 0; i < 1024; ++i) expected += "5A";
    EXPECT_EQ(expected, global("token"));

    // The other extreme: the same ticket with a reported length of 0 gives an empty text, so the
    // reported length does count below the limit.
    client::reportTicketLength(0);
    EXPECT_EQ("", run("token = SteamManager:getInstance():getUserToken()"));
    EXPECT_EQ("", global("token"));
}

TEST_F(SteamManagerTest, WithoutAUserInterfaceTheTicketIsEmpty) {
    // Takes the client away while the Lua state stays. The token call must then return without an
    // error and without asking for a ticket.
    client::resetClient();
    EXPECT_EQ("", run("token = SteamManager:getInstance():getUserToken()"));
    EXPECT_EQ("", global("token"));
    EXPECT_EQ(0u, client::ticketRequestCount());
}

TEST_F(SteamManagerTest, WrongArgumentCountsRaiseTheCountedTexts) {
    struct Case {
        const char* call;
        const char* text;
    };
    // The count leaves out the object in front of the colon. A call with a dot and no arguments
    // has not even that, so it reports 0 - 1 = -1. The texts of the two functions end differently,
    // one in a line break and a space, the other in a space and a line break.
    const Case cases[] = {
        {"SteamManager:getInstance(1)",
         "SteamManager:getInstance has wrong number of arguments: 1, was expecting 0\n "},
        {"SteamManager:getInstance(1, 2)",
         "SteamManager:getInstance has wrong number of arguments: 2, was expecting 0\n "},
        {"SteamManager:getInstance():getUserToken(1)",
         "SteamManager:getUserToken has wrong number of arguments: 1, was expecting 0 \n"},
        {"SteamManager.getUserToken()",
         "SteamManager:getUserToken has wrong number of arguments: -1, was expecting 0 \n"},
    };
    for (const Case& c : cases) {
        const std::string error = run(c.call);
        const std::string expected = c.text;
        // Only the end is compared, as Lua may put the position in the chunk in front. The size
        // check comes first because the unsigned subtraction below would wrap around for a shorter
        // error.
        ASSERT_GE(error.size(), expected.size()) << c.call << ": " << error;
        EXPECT_EQ(expected, error.substr(error.size() - expected.size())) << c.call;
    }
}

TEST_F(SteamManagerTest, AnAuthorisedPurchaseRunsTheScriptThenTheFunctionWithTheDecimalOrderId) {
    writePurchaseScript("runs = (runs or 0) + 1\n"
                        "function onSteamPayCallBack(orderId)\n"
                        "  orders = (orders or '') .. type(orderId) .. ':' .. orderId .. ';'\n"
                        "  runsAtCall = runs\n"
                        "end\n");
    EXPECT_EQ("", run("SteamManager:getInstance()"));
    client::queueCallback(purchase(0, 1));
    // 2^53 + 1 is the first whole number a double can't hold; as a Lua number it would arrive as
    // 9007199254740992. That is why the id must travel as a string.
    client::queueCallback(purchase((uint64{1} << 53) + 1, 1));
    // The largest id must not turn negative, and the flag 7 shows that a value other than 1 also
    // counts as authorised.
    client::queueCallback(purchase(UINT64_MAX, 7));
    frames(1);
    EXPECT_EQ("string:0;string:9007199254740993;string:18446744073709551615;", global("orders"));
    // All three records arrive in one frame, and each loads the script anew. The count is kept in
    // a global with `or 0`, so it survives the reloads.
    EXPECT_EQ("3", global("runs")) << "the script runs again before every call";
    EXPECT_EQ("3", global("runsAtCall"));
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(SteamManagerTest, AnUnauthorisedPurchaseDoesNothing) {
    writePurchaseScript("runs = (runs or 0) + 1\nfunction onSteamPayCallBack(id) called = id end\n");
    EXPECT_EQ("", run("SteamManager:getInstance()"));
    client::queueCallback(purchase(42, 0));
    frames(1);
    // An empty queue proves that the record was delivered and turned down, not that it is still
    // waiting. The script must not even be loaded.
    EXPECT_EQ(0u, client::queuedCallbackCount());
    EXPECT_EQ("nil", global("runs"));
    EXPECT_EQ("nil", global("called"));
}

TEST_F(SteamManagerTest, AMissingOrFailingScriptSideLeavesTheStackEmptyAndThePlayerRunning) {
    EXPECT_EQ("", run("SteamManager:getInstance()"));
    // No script, no function.
    client::queueCallback(purchase(1, 1));
    frames(1);
    EXPECT_EQ(0, lua_gettop(L));

    // A script that defines nothing, under a globals table that raises for
    // the missing function, as strict-globals modules do.
    writePurchaseScript("ran = true\n");
    // Just reading the missing global now raises an error. Outside a protected call that error
    // would reach Lua's panic handler and end the process.
    EXPECT_EQ("", run("setmetatable(_G, {__index = function(_, k)\n"
                      "  if k == 'onSteamPayCallBack' then error('undeclared ' .. k) end\n"
                      "end})"));
    client::queueCallback(purchase(2, 1));
    frames(1);
    EXPECT_EQ(0, lua_gettop(L));
    EXPECT_EQ("", run("setmetatable(_G, nil)"));
    // The script itself did run, so the failure came from the lookup that followed it.
    EXPECT_EQ("true", global("ran"));

    // A function that raises.
    writePurchaseScript("function onSteamPayCallBack(id) error('declined by script') end\n");
    // The two failures before must not have cost the manager its callback: this record is still
    // taken from the queue.
    client::queueCallback(purchase(3, 1));
    frames(1);
    EXPECT_EQ(0, lua_gettop(L));
    EXPECT_EQ(0u, client::queuedCallbackCount());
}

}  // namespace
