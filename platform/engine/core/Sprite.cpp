#include "engine/core/Sprite.h"

#include "engine/core/ImageSize.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(filename)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::initWithFile(const std::string& filename) {
    Size size;
    if (filename.empty() || !readPngImageSize(FileUtils::getInstance()->fullPathForFilename(filename), &size))
        return false;
    init();
    setContentSize(size);
    return true;
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

}  // namespace engine
