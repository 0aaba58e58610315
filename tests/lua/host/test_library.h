#pragma once

struct lua_State;

namespace engine {
class LuaEngine;
}

// Installs the globals a script test is written with: test, expect, expect_eq,
// expect_near, expect_error, and the runner and counters the host reads.
void install_test_library(lua_State* L);

// Runs the tests the file registered, in order, printing each failure; the
// runner is called through the script stack, as the engine calls handlers.
void run_registered_tests(engine::LuaEngine* scripts);

// Prints "N passed, N failed"; true when at least one test ran and none failed.
bool report_results(lua_State* L);
