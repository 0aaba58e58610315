#pragma once

// The hand-written functions of "sp.SkeletonAnimation", registered by
// register_spine_script_extensions.

#include "manual/binding_kit.h"

namespace spine_script {

int create(lua_State* L, binding::Checks& check);
int registerSpineEventHandler(lua_State* L, binding::Checks& check);
int unregisterSpineEventHandler(lua_State* L, binding::Checks& check);
// Two numbers; any other count runs the generated "sp.SkeletonRenderer" setBlendFunc.
int setBlendFunc(lua_State* L);
int addAnimation(lua_State* L, binding::Checks& check);
int setAnimation(lua_State* L, binding::Checks& check);

}  // namespace spine_script
