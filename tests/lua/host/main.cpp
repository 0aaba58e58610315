// Runs one script test in the player's script runtime:
//   lua-test-host FILE.lua
// The runtime comes up through the player's own start-up, with FILE's folder
// as the first search path and tests/lua/lib on package.path, and FILE runs
// through the script stack as "main.lua" does in the player. FILE registers
// its tests with test(name, fn); they run in order afterwards. The last line
// is "N passed, N failed"; the exit status is 0 when every test passed and
// FILE itself ran without a script error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/script_runtime_start.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "host_api.h"
#include "manual/lua_engine.h"
#include "runtime_stop.h"
#include "test_library.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.lua\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]).lexically_normal();
    if (!std::filesystem::is_regular_file(file)) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    capture_engine_log();
    // Sounds play and end in real time on OpenAL Soft's null output when the
    // machine has no sound device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // As the application delegate sets it before the runtime comes up.
    engine::Director::getInstance()->setAnimationInterval(1.0f / 30);
    engine::FileUtils::getInstance()->addSearchPath(file.parent_path().string(), true);
    engine::LuaEngine* scripts = start_script_runtime();
    lua_State* L = scripts->getStack()->getState();
    install_test_library(L);
    install_host_api(L);
    scripts->addScriptSearchPath(TESTS_LUA_DIR "/lib");

    // A script error in the file is logged as the player logs it.
    const std::size_t logged = engine_log_length();
    scripts->runScriptFile(file.c_str());
    bool ok = !engine_log_has_script_error(logged);
    if (!ok) std::fprintf(stderr, "%s did not run to its end\n", file.c_str());
    run_registered_tests(scripts);
    ok = report_results(L) && ok;
    stop_script_runtime(scripts);
    return ok ? 0 : 1;
}
