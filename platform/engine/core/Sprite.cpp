#include "engine/core/Sprite.h"

#include "engine/renderer/Texture2D.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    texture->retain();
    sprite->_texture = texture;
    sprite->setContentSize(texture->getContentSize());
    return sprite;
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

}  // namespace engine
