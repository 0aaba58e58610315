#pragma once

#include <string>
#include <vector>

namespace engine {

// The triangles of an OBJ text: `vertices` gets x, y, z per "v" line and
// `triangles` three vertex indices from 0 per triangle, each "f" polygon
// split into a fan. False when a face names a vertex that is not there.
bool read_obj_triangles(const std::string& text, std::vector<float>* vertices, std::vector<int>* triangles);

}  // namespace engine
