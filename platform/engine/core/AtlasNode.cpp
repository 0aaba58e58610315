/*
 * Builds a node around a texture from the director's cache and holds its own reference to it until
 * the destructor.
 */
#include "engine/core/AtlasNode.h"

#include "engine/core/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

AtlasNode* AtlasNode::create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(tile);
    if (!texture) return nullptr;
    AtlasNode* atlas = createAutoreleased<AtlasNode>();
    if (!atlas) return nullptr;
    // Taken only once the node exists, so the early returns have no reference to give back.
    texture->retain();
    atlas->_texture = texture;
    atlas->_tileWidth = tileWidth;
    atlas->_tileHeight = tileHeight;
    atlas->_itemsToRender = itemsToRender;
    return atlas;
}

AtlasNode::~AtlasNode() {
    if (_texture) _texture->release();
}

}  // namespace engine
