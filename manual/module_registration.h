#pragma once

struct lua_State;

// The engine's extension modules, registered after the state is open, in their
// fixed order: sound, network, builder, studio, ui, extension, spine, 3D, audio
// engine, 3D physics, navigation mesh. Leaves the stack as it found it; returns 1.
int register_script_modules(lua_State* L);

// "cc.SimpleAudioEngine".
int register_sound_script_module(lua_State* L);
// The socket preload entries, then "cc.WebSocket" with its script handlers,
// "cc.XMLHttpRequest" and "cc.Downloader".
int register_network_script_module(lua_State* L);
