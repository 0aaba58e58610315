/*
 * Gathers the engine's log lines into one list that lives as long as the process, and builds the
 * Lua table through which scripts step frames, read that list and reach the other host functions.
 * The log sink appends to the list and the log functions read it, so lines logged before
 * capture_engine_log ran are absent.
 */
#include "host_api.h"

#include <cstdio>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "host_debug_runtime.h"
#include "host_debugger.h"
#include "host_gl_view.h"
#include "host_http.h"
#include "host_input.h"
#include "host_player_services.h"
#include "host_probes.h"

namespace {

std::vector<std::string>& captured_lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Both arguments are read before the first frame runs. host.step(3, 0.5) calls mainLoop(0.5) three
// times, and a count of zero or less runs no frame.
int host_step(lua_State* L) {
    engine::Director* director = engine::Director::getInstance();
    const lua_Integer frames = luaL_optinteger(L, 1, 1);
    const lua_Number dt = luaL_optnumber(L, 2, director->getAnimationInterval());
    for (lua_Integer i = 0; i < frames; ++i) director->mainLoop(static_cast<float>(dt));
    return 0;
}

int host_log(lua_State* L) {
    const std::vector<std::string>& lines = captured_lines();
    lua_createtable(L, static_cast<int>(lines.size()), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lua_pushlstring(L, lines[i].data(), lines[i].size());
        // Lua arrays start at 1, so lines[0] goes to index 1.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

}  // namespace

std::size_t engine_log_length() { return captured_lines().size(); }

// With an earlier engine_log_length() as `first`, only lines logged since then count; a `first` at
// or past the end gives false. The tag must open the line, a mention further in does not match.
bool engine_log_has_script_error(std::size_t first) {
    const std::vector<std::string>& lines = captured_lines();
    for (std::size_t i = first; i < lines.size(); ++i)
        if (lines[i].rfind("[LUA ERROR] ", 0) == 0) return true;
    return false;
}

void capture_engine_log() {
    engine::setLogSink([](const std::string& line) {
        captured_lines().push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
}

void install_host_api(lua_State* L) {
    static const luaL_Reg functions[] = {
        {"step", host_step},
        {"log", host_log},
        {"touch", host_touch},
        {"key", host_key},
        {"mouse", host_mouse},
        {"accelerate", host_accelerate},
        {"openGLView", host_open_gl_view},
        {"debug_runtime", host_debug_runtime},
        {"debugger", host_debugger},
        {"http", host_http},
        {"openGLView", host_open_gl_view},
        {"count_events", host_count_events}, {"dialog", host_dialog}, {"task", host_task},
        {"drawn", host_drawn},
        {"live", host_live},
        {nullptr, nullptr},
    };
    // Layers and menus take the view's size when they are made.
    ensure_headless_view();
    // luaL_register leaves the table on the stack, so the pop after it restores the stack's
    // height.
    luaL_register(L, "host", functions);
    lua_pop(L, 1);
}
