#include "engine/studio/CSLoader.h"

#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"

namespace engine {

CSLoader* CSLoader::getInstance() {
    static CSLoader loader;
    return &loader;
}

Node* CSLoader::createNode(const std::string& filename) {
    if (filename.empty() || !FileUtils::getInstance()->isFileExist(filename)) return nullptr;
    return Node::create();
}

Node* CSLoader::createNodeWithFlatBuffersForSimulator(const std::string& filename) { return createNode(filename); }

}  // namespace engine
