#pragma once

#include "spine/SkeletonRenderer.h"

namespace spine {

// A skeleton renderer driven by animation tracks.
class SkeletonAnimation : public SkeletonRenderer {};

}  // namespace spine
