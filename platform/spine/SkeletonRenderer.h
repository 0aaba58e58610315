#pragma once

#include "engine/core/Node.h"

namespace spine {

// Draws one skeleton with its attachments.
class SkeletonRenderer : public engine::Node {};

}  // namespace spine
