/*
 * Turns an operation name from Lua into calls on the shared DebugRuntime instance. The entry
 * function checks an operation's arguments first and then hands plain values to a helper that may
 * build C++ objects. What one call sets stays in the singletons, so a script can adopt a
 * configuration in one call and select or launch in later ones.
 */
#include "host_debug_runtime.h"

#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "app/LaunchConfig.h"
#include "app/ProjectManifest.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/usage_event_settings.h"

namespace {

// Each step below runs after the arguments were checked, so no Lua error
// unwinds through the objects it makes.

void adopt(const std::vector<const char*>& arguments) {
    std::vector<std::string> line{"player"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    LaunchConfig config;
    config.parseArguments(line);
    DebugRuntime::getInstance()->adoptLaunchConfig(config);
}

// The name, the flag and the start script are read after selectRuntime, so they show the state the
// selection left behind. They are returned in that order.
int select_runtime(lua_State* L) {
    DebugRuntime* runtime = DebugRuntime::getInstance();
    runtime->selectRuntime();
    const std::string name = runtime->getRuntimeName();
    const std::string script = ProjectManifest::getInstance()->getStartScript();
    lua_pushlstring(L, name.data(), name.size());
    lua_pushboolean(L, runtime->getCurrentRuntime() != nullptr);
    lua_pushlstring(L, script.data(), script.size());
    return 3;
}

void launch(const char* entry) { DebugRuntime::getInstance()->launchProject(entry); }

// Without a URL the event's target stays as it is and the tracking id is ignored.
void usage(bool enabled, const char* url, const char* trackingId) {
    DebugRuntime::getInstance()->setUsageEventEnabled(enabled);
    if (url) replace_usage_event_target(url, trackingId);
}

}  // namespace

int host_debug_runtime(lua_State* L) {
    const char* op = luaL_checkstring(L, 1);
    if (std::strcmp(op, "adopt") == 0) {
        const int top = lua_gettop(L);
        // A failed check leaves this function at once, so the whole list is checked before the
        // vector exists. The check also turns numbers into strings in place, and the pointers
        // collected below stay valid because the values remain on the Lua stack.
        for (int i = 2; i <= top; ++i) luaL_checkstring(L, i);
        std::vector<const char*> arguments;
        for (int i = 2; i <= top; ++i) arguments.push_back(lua_tostring(L, i));
        adopt(arguments);
        return 0;
    }
    if (std::strcmp(op, "select") == 0) return select_runtime(L);
    if (std::strcmp(op, "launch") == 0) {
        launch(luaL_optstring(L, 2, ""));
        return 0;
    }
    if (std::strcmp(op, "begin") == 0) {
        DebugRuntime::getInstance()->begin();
        return 0;
    }
    if (std::strcmp(op, "shutdown") == 0) {
        DebugRuntime::getInstance()->shutdownRuntimes();
        return 0;
    }
    if (std::strcmp(op, "usage") == 0) {
        luaL_checktype(L, 2, LUA_TBOOLEAN);
        const char* url = luaL_optstring(L, 3, nullptr);
        const char* trackingId = luaL_optstring(L, 4, "");
        usage(lua_toboolean(L, 2) != 0, url, trackingId);
        return 0;
    }
    return luaL_error(L, "host.debug_runtime: unknown operation '%s'", op);
}
