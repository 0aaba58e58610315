#pragma once

#include <string>

#include "spine/SkeletonAnimation.h"

// The skeleton animation that scripts create; Lua knows it as "sp.SkeletonAnimation".
// It takes its script handlers with it when it goes.
class LuaSkeletonAnimation : public spine::SkeletonAnimation {
public:
    ~LuaSkeletonAnimation() override;

    // An autoreleased node, or null when the skeleton data or the atlas does not load.
    static LuaSkeletonAnimation* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                float scale);
};
