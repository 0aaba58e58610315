#pragma once

// A timeline's named frame range as the Lua table {name, startIndex, endIndex}.

struct lua_State;

namespace engine::studio::timeline {
struct AnimationInfo;
}

// False for a null state or output, or a value that is no table; else true,
// with "name" (a string or number's text, else ""), "startIndex" and
// "endIndex" (numbers truncated toward zero, else 0).
bool read_animation_info(lua_State* L, int index, engine::studio::timeline::AnimationInfo* out,
                         const char* functionName = "");
// Pushes a new table; a null state pushes nothing.
void push_animation_info(lua_State* L, const engine::studio::timeline::AnimationInfo& info);
