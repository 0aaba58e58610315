#pragma once

struct lua_State;

// host.debug_runtime(op, ...) drives the debug runtime's core:
//   "adopt", ARGS...             adoptLaunchConfig with the launch
//                                configuration of {"player", ARGS...}
//   "select"                     selectRuntime; returns the runtime name,
//                                whether a current runtime is set, and the
//                                manifest's start script
//   "launch" [, ENTRY]           launchProject (ENTRY "" by default)
//   "begin"                      begin: the debugger or the project start
//   "shutdown"                   shutdownRuntimes
//   "usage", ENABLED [, URL, ID] setUsageEventEnabled; with URL, the usage
//                                event's collection URL and tracking id
int host_debug_runtime(lua_State* L);
