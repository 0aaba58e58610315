// Runs one script test in the player's script runtime:
//   lua-test-host FILE.lua
// The runtime comes up as the application delegate brings it up, with FILE's
// folder as the first search path and tests/lua/lib on package.path. FILE
// registers its tests with test(name, fn); they run in order afterwards. The
// last line is "N passed, N failed"; the exit status is 0 when every test passed.
#include <cstdio>
#include <filesystem>
#include <string>

#include <lua.hpp>

#include "engine/platform/FileUtils.h"
#include "host_api.h"
#include "manual/lua_engine.h"
#include "runtime_start.h"
#include "test_library.h"

namespace {

// Loads FILE through the stack's chunk loader and runs it with a traceback.
bool run_test_file(engine::LuaStack* stack, const std::string& file) {
    lua_State* L = stack->getState();
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(file);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    const std::string chunkName = "@" + file;
    bool ok = !data.isNull() && stack->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()),
                                                 static_cast<int>(data.getSize()), chunkName.c_str()) == 0;
    if (data.isNull())
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
    else if (ok)
        ok = lua_pcall(L, 0, 0, -2) == 0;
    if (!ok && !data.isNull()) std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    lua_settop(L, 0);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.lua\n", argv[0]);
        return 2;
    }
    const std::string file = std::filesystem::absolute(argv[1]).lexically_normal().string();
    capture_engine_log();
    engine::LuaEngine* engine = start_script_runtime(std::filesystem::path(file).parent_path().string());
    lua_State* L = engine->getStack()->getState();
    lua_settop(L, 0);
    install_test_library(L);
    install_host_api(L);
    engine->addScriptSearchPath(TESTS_LUA_DIR "/lib");

    bool ok = run_test_file(engine->getStack(), file);
    run_registered_tests(L);
    ok = report_results(L) && ok;
    stop_script_runtime(engine);
    return ok ? 0 : 1;
}
