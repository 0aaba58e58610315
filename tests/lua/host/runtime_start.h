#pragma once

#include <string>

namespace engine {
class LuaEngine;
}

// Brings the script runtime up as the application delegate does when launching
// has finished (the facade installed as the engine's script engine, the module
// registrations, the Steam and extension openers, the script cipher and the
// delegate's search paths), with `firstSearchPath` ahead of the others.
engine::LuaEngine* start_script_runtime(const std::string& firstSearchPath);

// Ends the scenes, frees what the autorelease pool holds and closes the Lua state.
void stop_script_runtime(engine::LuaEngine* engine);
