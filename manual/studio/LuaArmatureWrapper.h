#pragma once

#include "engine/base/Ref.h"

// Carries the Lua handler (kind ARMATURE_CALLBACK) of one armature callback
// registration, or the progress handler of one asynchronous data load.
// Scripts never see it.
class LuaArmatureWrapper : public engine::Ref {
public:
    // The progress method of an asynchronous load: the fraction of files done.
    virtual void forwardAsyncLoadProgress(float percent);
};
