#pragma once

#include "spine/SkeletonAnimation.h"

// The skeleton animation that scripts create; Lua knows it as "sp.SkeletonAnimation".
class LuaSkeletonAnimation : public spine::SkeletonAnimation {};
