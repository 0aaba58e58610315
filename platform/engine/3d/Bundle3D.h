#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

// Reads model files without making nodes of them.
class Bundle3D {
public:
    // Each triangle's three vertex positions, in file order; empty for a file
    // that does not load.
    static std::vector<Vec3> getTrianglesList(const std::string& path);
};

}  // namespace engine
