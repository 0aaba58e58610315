#pragma once

struct lua_State;

namespace engine {
class LuaEngine;
}

// Brings the script runtime up as the game gets it: the script engine facade
// (with the Lua state and its core bindings) installed as the engine's script
// engine, the module registrations, the store class, "protobuf.c" and the
// preload entries, the script cipher, and the game's search paths appended
// behind whatever is there. The application delegate and the script test
// host both start the runtime through this, so tests run the player's runtime.
engine::LuaEngine* start_script_runtime();

// A hook for further script packages; registers nothing.
int register_extra_packages(lua_State* L);
