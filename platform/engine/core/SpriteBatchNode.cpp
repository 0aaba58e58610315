/*
 * Builds a node around one cached texture and lists the sprites in its subtree. The node holds its
 * own reference on the texture from a successful load until its destructor.
 */
#include "engine/core/SpriteBatchNode.h"

#include "engine/core/Sprite.h"
#include "engine/core/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

void collect(const Node* node, std::vector<Sprite*>* out) {
    for (Node* child : node->getChildren()) {
        // A sprite goes in before its own children, and plain nodes are searched too, so a sprite
        // below one is still found.
        if (auto* sprite = dynamic_cast<Sprite*>(child)) out->push_back(sprite);
        collect(child, out);
    }
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithFile(fileImage, capacity)) {
        // A failed load leaves _texture null, so the destructor has nothing to release.
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (_texture) _texture->release();
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t) {
    _texture = Director::getInstance()->getTextureCache()->addImage(fileImage);
    if (!_texture) return false;
    _texture->retain();
    return true;
}

std::vector<Sprite*> SpriteBatchNode::getDescendants() const {
    std::vector<Sprite*> sprites;
    collect(this, &sprites);
    return sprites;
}

}  // namespace engine
