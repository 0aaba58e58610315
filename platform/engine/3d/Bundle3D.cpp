/*
 * Flattens a model file into one vertex list: it resolves the path, parses the file and appends
 * the meshes one after another.
 */
#include "engine/3d/Bundle3D.h"

#include "engine/3d/ObjModel.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::vector<Vec3> Bundle3D::getTrianglesList(const std::string& path) {
    std::vector<Vec3> triangles;
    ObjModel model;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty() || !load_obj_model(fullPath, &model)) return triangles;
    for (const std::vector<Vec3>& mesh : model.meshes) triangles.insert(triangles.end(), mesh.begin(), mesh.end());
    return triangles;
}

}  // namespace engine
