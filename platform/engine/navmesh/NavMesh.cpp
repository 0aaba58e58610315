#include "engine/navmesh/NavMesh.h"

#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"

namespace engine {

NavMesh* NavMesh::create(const std::string& navFilePath, const std::string& geomFilePath) {
    return createAutoreleased<NavMesh>(navFilePath, geomFilePath);
}

bool NavMesh::init(const std::string& navFilePath, const std::string& geomFilePath) {
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(navFilePath) && files->isFileExist(geomFilePath);
}

}  // namespace engine
