#pragma once

#include "engine/base/Ref.h"

namespace builder {

// Runs the timelines of a node tree read from a builder file.
class CCBAnimationManager : public engine::Ref {};

}  // namespace builder
