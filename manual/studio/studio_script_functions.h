#pragma once

// The hand-written functions of module "ccs" and "cc.CSLoader", registered by
// register_studio_script_extensions and register_csloader_script_extensions.

#include "manual/binding_kit.h"

namespace studio_script {

// ccs.ArmatureAnimation, ccs.ArmatureDataManager
int setMovementEventCallFunc(lua_State* L, binding::Checks& check);
int setFrameEventCallFunc(lua_State* L, binding::Checks& check);
int addArmatureFileInfoAsync(lua_State* L, binding::Checks& check);
// ccs.Bone, ccs.ActionTimelineCache, ccs.ActionTimeline
int setIgnoreMovementBoneData(lua_State* L, binding::Checks& check);
int getIgnoreMovementBoneData(lua_State* L, binding::Checks& check);
int getTimelineCache(lua_State* L, binding::Checks& check);
int setTimelineFrameEventCallFunc(lua_State* L, binding::Checks& check);
// cc.CSLoader
int createTimeline(lua_State* L, binding::Checks& check);
int createNode(lua_State* L, binding::Checks& check);

}  // namespace studio_script
