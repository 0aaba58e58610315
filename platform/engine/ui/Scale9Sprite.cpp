/*
 * Shows an image through a child sprite placed at the node's origin and takes on its size. When
 * loading fails, create releases the new object and returns null.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/core/Sprite.h"

namespace engine {
namespace ui {

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    Sprite* image = Sprite::create(file);
    if (!image) return false;
    image->setAnchorPoint(Vec2::ZERO);
    // The field takes no reference of its own; the sprite is handed to the node as a child.
    _sprite = image;
    addChild(image);
    setContentSize(image->getContentSize());
    return true;
}

}  // namespace ui
}  // namespace engine
