#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

// The geometry of a Wavefront OBJ file, on the CPU: per shape, its faces'
// vertex positions, three per triangle, in file order.
struct ObjModel {
    std::vector<std::vector<Vec3>> meshes;
};

// Parses the file at a full path, polygons split into triangles; false when
// it cannot be read or holds no face. Safe on any thread.
bool load_obj_model(const std::string& fullPath, ObjModel* out);

}  // namespace engine
