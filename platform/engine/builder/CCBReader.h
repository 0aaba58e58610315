#pragma once

#include "engine/base/Ref.h"

namespace builder {

// Reads builder files into node trees.
class CCBReader : public engine::Ref {};

}  // namespace builder
