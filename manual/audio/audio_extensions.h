#pragma once

struct lua_State;

// The properties "name", "maxInstances" and "minDelay" of "ccexp.AudioProfile".
void register_audio_profile_properties(lua_State* L);

// "ccexp.AudioEngine:setFinishCallback".
void register_audio_engine_extensions(lua_State* L);
