#pragma once

#include "engine/core/Node.h"

namespace engine {
namespace experimental {

// One layer of a tiled map, drawn as a single batch.
class TMXLayer : public Node {};

}  // namespace experimental
}  // namespace engine
