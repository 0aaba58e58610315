/*
 * Loads an OBJ file through tinyobjloader and expands its indexed faces into flat position lists.
 */
#include "engine/3d/ObjModel.h"

#include <tiny_obj_loader.h>

namespace engine {

bool load_obj_model(const std::string& fullPath, ObjModel* out) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromFile(fullPath, config)) return false;
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    // Filled locally and moved to the caller at the end, so a failed load leaves *out untouched.
    ObjModel model;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        std::vector<Vec3> positions;
        for (const tinyobj::index_t& index : shape.mesh.indices) {
            // Each vertex takes three floats, so index 4 reads elements 12 to 14 and needs at
            // least 15. One bad index fails the whole load.
            if (index.vertex_index < 0 || 3 * static_cast<std::size_t>(index.vertex_index) + 2 >= attrib.vertices.size())
                return false;
            const float* v = &attrib.vertices[3 * static_cast<std::size_t>(index.vertex_index)];
            positions.emplace_back(v[0], v[1], v[2]);
        }
        if (!positions.empty()) model.meshes.push_back(std::move(positions));
    }
    if (model.meshes.empty()) return false;
    *out = std::move(model);
    return true;
}

}  // namespace engine
