#pragma once

struct lua_State;

#include <cstddef>

// Captures the engine log from now on (the lines still reach stderr).
void capture_engine_log();

// How many lines the engine has logged so far, and whether one of the lines
// from `first` on reports a script error ("[LUA ERROR] ...").
std::size_t engine_log_length();
bool engine_log_has_script_error(std::size_t first);

// The global table "host" that script tests drive the player with:
//   host.step([frames [, dt]])  runs main-loop iterations (scheduler, actions,
//                               queued main-thread work, autorelease drain);
//                               dt defaults to the animation interval
//   host.log()                  the engine log lines so far, as an array
//   host.touch, host.key, host.accelerate: input, see host_input.h
//   host.openGLView: a windowed view, see host_gl_view.h
//   host.debug_runtime, host.http: the debug runtime, see host_debug_runtime.h
//                               and host_http.h
// The director gets a headless view of 960 x 640 pixels.
void install_host_api(lua_State* L);
