/*
 * Builds a batch node around a texture from the director's cache and holds a reference on that
 * texture until the node is destroyed.
 */
#include "engine/core/ParticleBatchNode.h"

#include "engine/core/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& fileImage, int) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(fileImage);
    // Checked before the node is made, so a failed load leaves nothing to undo.
    if (!texture) return nullptr;
    ParticleBatchNode* batch = createAutoreleased<ParticleBatchNode>();
    if (!batch) return nullptr;
    texture->retain();
    batch->_texture = texture;
    return batch;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (_texture) _texture->release();
}

}  // namespace engine
