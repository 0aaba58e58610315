/*
 * Exercises the Lua binding helpers through a small module that is registered in a fresh Lua state
 * for each test. The tests run Lua snippets with run() and look at the returned text, at globals
 * set by the bound functions and at the registry table that holds stored Lua functions. Covered
 * are overload choice, default arguments, the raising of engine assertions and the naming of
 * classes across modules.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/extension/TableView.h"
#include "engine/lua_bindings/auto_bindings.h"
#include "engine/ui/Widget.h"
#include "manual/tolua_fix.h"
#include "platform/bindings/binding_table.h"

namespace {

using bindings::function;
using bindings::LuaFunction;

struct Probe {};

int g_handler = 0;
int g_destroyed = 0;

// Counts destructor runs. A Lua error raised by longjmp while this object is alive would skip its
// destructor, and the count would show it.
struct Guard {
    ~Guard() { ++g_destroyed; }
};

void keep_with_number(LuaFunction f, int) { g_handler = f.handler; }
void keep_with_text(LuaFunction f, const std::string&) { g_handler = f.handler; }

std::string describe(int count, float rate, const std::string& label) {
    return std::to_string(count) + " " + std::to_string(rate).substr(0, 3) + " " + label;
}

void fail_assertion() {
    Guard guard;
    engine::bound_call_record_assert("boom");
}

// The two keep overloads differ only in their second argument. The defaults belong to the last
// parameters, so 1.5 and "none" fill rate and label while count stays required.
const bindings::Class probe_class = bindings::declare<Probe>("test.Probe", "", {
    function<&keep_with_number, &keep_with_text>("keep"),
    function<&describe>("describe", bindings::defaults(1.5f, "none")),
    function<&fail_assertion>("fail"),
}, false);
const bindings::Module probe_module{"test", "lua_probe", {&probe_class}};

class BindingsKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        toluafix_open(L);
        toluafix_open_tables(L);
        // The globals table is the one the module gets registered into, which makes "test.Probe"
        // reachable from the snippets.
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        bindings::register_module(L, probe_module);
        lua_settop(L, 0);
    }
    void TearDown() override { lua_close(L); }

    // Runs `source`; its first result as text, else the error.
    std::string run(const std::string& source) {
        // Clears the previous result first, so index 1 is the first result of this snippet. It
        // stays on the stack afterwards, which stored_functions() relies on.
        lua_settop(L, 0);
        if (luaL_dostring(L, source.c_str()) != 0) return std::string("error: ") + lua_tostring(L, -1);
        const char* text = lua_tostring(L, 1);
        return text ? text : "";
    }

    int stored_functions() {
        run("local n = 0 for _ in pairs(debug.getregistry().toluafix_refid_function_mapping) do n = n + 1 end "
            "return n");
        return static_cast<int>(lua_tointeger(L, 1));
    }

    lua_State* L = nullptr;
};

struct FunctionCase {
    const char* call;
    bool ok;
    int stored;
};

// In the row with {} the function argument fits both overloads and only the second argument fails.
// Nothing may be stored then, so the arguments have to be checked before the function is kept;
// otherwise a rejected call would leave an entry behind.
TEST_F(BindingsKitTest, LuaFunctionIsKeptOnlyByTheOverloadThatIsCalled) {
    const FunctionCase cases[] = {
        {"test.Probe:keep(function() end, 5)", true, 1},
        {"test.Probe:keep(function() end, 'x')", true, 1},
        {"test.Probe:keep(function() end, {})", false, 0},
        {"test.Probe:keep(5, 5)", false, 0},
    };
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(c.call);
        const int before = stored_functions();
        g_handler = 0;
        const std::string result = run(c.call);
        EXPECT_EQ(result.rfind("error: ", 0) != 0, c.ok) << result;
        // Compares with the count taken before the call, because functions stored by earlier rows
        // are still in the table.
        EXPECT_EQ(stored_functions() - before, c.stored);
        EXPECT_EQ(g_handler != 0, c.ok);
    }
}

// Defaults fill in only from the right: describe(3, 2) keeps its rate of 2 and takes just the
// label. An argument that is given but has the wrong type is an error and is not replaced by its
// default.
TEST_F(BindingsKitTest, TrailingArgumentsLeftOutTakeTheirDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"return test.Probe:describe(3)", "3 1.5 none"},
        {"return test.Probe:describe(3, 2)", "3 2.0 none"},
        {"return test.Probe:describe(3, 2, 'x')", "3 2.0 x"},
        {"return test.Probe:describe()",
         "test.Probe:describe has wrong number of arguments: 0, was expecting 3 \n"},
        {"return test.Probe:describe(3, 'y')", "invalid arguments in function 'lua_probe_Probe_describe'"},
    };
    for (const auto& [call, expected] : cases) EXPECT_NE(run(call).find(expected), std::string::npos) << call;
}

TEST_F(BindingsKitTest, EngineAssertionIsRaisedOnceTheCallsFramesAreGone) {
    g_destroyed = 0;
    EXPECT_NE(run("test.Probe:fail()").find("ASSERT FAILED ON LUA EXECUTE: boom"), std::string::npos);
    EXPECT_EQ(g_destroyed, 1);
    // A later call must succeed, so the recorded assertion has to be cleared once it has been
    // raised.
    EXPECT_EQ(run("return tostring(pcall(test.Probe.describe, test.Probe, 1))"), "true");
}

// Both names are cleared and only the core bindings are registered, yet TableView from the
// extension namespace must have its name again. A class can thus refer to one of another module
// whatever the order of registration.
TEST_F(BindingsKitTest, ClassesOfEveryModuleAreNamedBeforeAnyModuleRegisters) {
    bindings::LuaName<engine::ui::Widget>::value = nullptr;
    bindings::LuaName<engine::extension::TableView>::value = nullptr;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    register_core_auto_bindings(L);
    EXPECT_STREQ(bindings::LuaName<engine::ui::Widget>::value, "ccui.Widget");
    EXPECT_STREQ(bindings::LuaName<engine::extension::TableView>::value, "cc.TableView");
}

}  // namespace
