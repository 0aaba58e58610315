#pragma once

#include <initializer_list>

struct lua_State;

// The engine's extension modules, registered after the state is open, in their
// fixed order: sound, network, builder, studio, ui, extension, spine, 3D, audio
// engine, 3D physics, navigation mesh. Leaves the stack as it found it; returns 1.
int register_script_modules(lua_State* L);

// The shape of every module registration: push the global "_G"; when it is a
// table, run the registrations in order (they declare into it); pop it; return 1.
int register_into_global_table(lua_State* L, std::initializer_list<int (*)(lua_State*)> registrations);

// "cc.SimpleAudioEngine".
int register_sound_script_module(lua_State* L);
// The socket preload entries, then "cc.WebSocket" with its script handlers,
// "cc.XMLHttpRequest" and "cc.Downloader".
int register_network_script_module(lua_State* L);
