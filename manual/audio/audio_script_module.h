#pragma once

struct lua_State;

// The audio engine classes ("ccexp.AudioEngine", "ccexp.AudioProfile"); 1.
int register_audio_script_module(lua_State* L);
