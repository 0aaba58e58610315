#pragma once

#include <vector>

#include "engine/math/Vec3.h"

class dtNavMesh;

namespace engine {

// A two-way link between two points of the mesh, such as a jump.
struct OffMeshLink {
    Vec3 start;
    Vec3 end;
    float radius;
};

// Recast's voxel build of the walkable surface of `triangles` (indices into
// x, y, z `vertices`) for agents up to 2 high and 0.6 wide, as a one-tile
// Detour mesh with the links; null when nothing walkable comes out of it.
dtNavMesh* build_nav_mesh(const std::vector<float>& vertices, const std::vector<int>& triangles,
                          const std::vector<OffMeshLink>& links);

}  // namespace engine
