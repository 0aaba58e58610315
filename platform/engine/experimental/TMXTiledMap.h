#pragma once

#include "engine/core/Node.h"

namespace engine {
namespace experimental {

// A tiled map whose layers are experimental::TMXLayer nodes.
class TMXTiledMap : public Node {};

}  // namespace experimental
}  // namespace engine
