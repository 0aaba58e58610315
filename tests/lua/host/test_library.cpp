/*
 * Gives a script test its assertions and its runner, written in Lua and driven from C++. The
 * library has to be installed before the test file runs, because that file calls test() to fill
 * the list. The runner then walks the list, and the report reads the two counters that the Lua
 * functions share as local variables.
 */
#include "test_library.h"

#include <cstdio>

#include <lua.hpp>

#include "manual/lua_engine.h"

namespace {

// Assertions raise at level 2, so the message points at the calling line in the test. Each test
// runs under xpcall, so a failing one is counted and the next still runs. The list is emptied
// after a run while the counters stay.
const char kLibrary[] = R"lua(
local passed, failed = 0, 0

local function describe(v)
  if type(v) == "string" then return string.format("%q", v) end
  return tostring(v)
end

function expect(cond, message)
  if not cond then error(message or "expectation failed", 2) end
end

function expect_eq(actual, expected, message)
  if actual ~= expected then
    error(string.format("%sexpected %s, got %s", message and (message .. ": ") or "",
                        describe(expected), describe(actual)), 2)
  end
end

function expect_near(actual, expected, tolerance, message)
  if type(actual) ~= "number" or math.abs(actual - expected) > (tolerance or 1e-6) then
    error(string.format("%sexpected %s, got %s", message and (message .. ": ") or "",
                        describe(expected), describe(actual)), 2)
  end
end

-- Runs fn, which must raise; returns the message. With `fragment`, the message must contain it.
function expect_error(fn, fragment, message)
  local ok, err = pcall(fn)
  if ok then error((message or "expected an error") .. ", got none", 2) end
  err = tostring(err)
  if fragment and not string.find(err, fragment, 1, true) then
    error(string.format("%serror %s does not contain %s", message and (message .. ": ") or "",
                        describe(err), describe(fragment)), 2)
  end
  return err
end

local tests = {}

-- Registers a test; the host runs them all, in order, once the file has run.
function test(name, fn)
  tests[#tests + 1] = {name = name, fn = fn}
end

function __run_tests()
  for _, t in ipairs(tests) do
    local ok, err = xpcall(t.fn, debug.traceback)
    if ok then
      passed = passed + 1
    else
      failed = failed + 1
      io.stderr:write("FAIL ", t.name, ": ", tostring(err), "\n")
    end
  end
  tests = {}
end

function __test_results() return passed, failed end
)lua";

}  // namespace

void run_registered_tests(engine::LuaEngine* scripts) { scripts->callGlobalFunction("__run_tests"); }

void install_test_library(lua_State* L) {
    // `- 1` leaves the closing zero out of the chunk. A failed load skips the call, and either
    // failure leaves one message on the stack, popped below.
    if (luaL_loadbuffer(L, kLibrary, sizeof(kLibrary) - 1, "=test_library") || lua_pcall(L, 0, 0, 0)) {
        std::fprintf(stderr, "test library: %s\n", lua_tostring(L, -1));
        lua_pop(L, 1);
    }
}

bool report_results(lua_State* L) {
    lua_getglobal(L, "__test_results");
    // Two results are asked for: passed lies at -2, failed at -1.
    lua_call(L, 0, 2);
    const int passed = static_cast<int>(lua_tointeger(L, -2));
    const int failed = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 2);
    std::printf("%d passed, %d failed\n", passed, failed);
    // A file that registers no test gives 0 and 0 and counts as not successful.
    return passed > 0 && failed == 0;
}
