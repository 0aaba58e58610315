/*
 * Builds sprites from an image file, part of one, an existing texture or a polygon. The factories
 * that take arguments share a helper that runs the plain init and then the specific one, giving
 * null if either fails. Textures named by file come from the director's cache; the sprite holds
 * its own reference, and its content size follows the chosen rectangle.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// Callers spell out Args to pick the right initialiser overload and to keep reference parameters
// as references.
template <class... Args>
Sprite* make(bool (Sprite::*init)(Args...), Args... args) {
    auto* sprite = new Sprite();
    if (!sprite->init() || !(sprite->*init)(args...)) {
        // Drops the only reference, which destroys the half-built sprite and lets its destructor
        // release any texture already set.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    return make<const std::string&>(&Sprite::initWithFile, filename);
}

Sprite* Sprite::create(const PolygonInfo& info) { return make<const PolygonInfo&>(&Sprite::initWithPolygon, info); }

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make<const std::string&, const Rect&>(&Sprite::initWithFile, filename, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Needed before the call below, which reads the texture's size.
    if (!texture) return nullptr;
    return make<Texture2D*, const Rect&>(&Sprite::initWithTexture, texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture && initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithPolygon(const PolygonInfo& info) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(info.getFilename());
    if (!texture) return false;
    setTexture(texture);
    _rect = info.getRect();
    // Copies the mesh, so the caller's info need not outlive the sprite.
    _polygon = info;
    setContentSize(info.getRect().size);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Retained before the old one is released, so setting the current texture again cannot free
    // it.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

}  // namespace engine
