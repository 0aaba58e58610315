#include "engine/core/Sprite.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

}  // namespace engine
