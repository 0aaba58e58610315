#pragma once

namespace engine {
class LuaEngine;
}

// Ends the scenes, frees what the autorelease pool holds and closes the Lua
// state, so the sanitizers see a clean end.
void stop_script_runtime(engine::LuaEngine* engine);
