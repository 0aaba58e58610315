/*
 * Builds a node tree from a studio file by walking the parsed entries recursively, and passes
 * timeline requests to the timeline cache. Each node is created, named and shown to the callback
 * before its children are built.
 */
#include "engine/studio/CSLoader.h"

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/studio/ActionTimeline.h"
#include "engine/studio/NodeFile.h"

namespace engine {

namespace {

Node* create_of_type(const std::string& type) {
    if (type == "Sprite") return Sprite::create();
    if (type == "Layer") return Layer::create();
    return Node::create();
}

Node* build(const studio::NodeFileNode& entry, const CSLoader::nodeLoadCallback& callback) {
    Node* node = create_of_type(entry.type);
    node->setName(entry.name);
    // The node stays with the pool, not yet with a parent, while the callback runs.
    if (callback) callback(node);
    // A child's whole subtree is built before the child is attached. For A with children B and D,
    // where B holds C, the callback hears A, B, C, D.
    for (const studio::NodeFileNode& child : entry.children) node->addChild(build(child, callback));
    return node;
}

}  // namespace

CSLoader* CSLoader::getInstance() {
    static CSLoader loader;
    return &loader;
}

Node* CSLoader::createNode(const std::string& filename) { return createNode(filename, nullptr); }

Node* CSLoader::createNode(const std::string& filename, const nodeLoadCallback& callback) {
    // Null means an empty name or a file not found. A file that exists but does not read as a node
    // file gives an empty node below, which the callback hears too.
    if (filename.empty() || !FileUtils::getInstance()->isFileExist(filename)) return nullptr;
    studio::NodeFile file;
    if (studio::read_node_file(filename, &file)) return build(file.node, callback);
    Node* node = Node::create();
    if (callback) callback(node);
    return node;
}

Node* CSLoader::createNodeWithFlatBuffersForSimulator(const std::string& filename) { return createNode(filename); }

studio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename) {
    return studio::timeline::ActionTimelineCache::getInstance()->createAction(filename);
}

}  // namespace engine
