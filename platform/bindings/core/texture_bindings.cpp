/*
 * Exposes textures and the cache that loads them to scripts, both as kinds of cc.Ref.
 */
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class texture2d_class = declare<Texture2D>("cc.Texture2D", "cc.Ref", {
    method<&Texture2D::getPixelsWide>("getPixelsWide"),
    method<&Texture2D::getPixelsHigh>("getPixelsHigh"),
    method<&Texture2D::getContentSize>("getContentSize"),
    method<&Texture2D::setTexParameters>("setTexParameters"),
});

// addImage is overloaded in the engine, and the cast binds only the form that takes a string, so
// scripts cannot reach the others here.
const Class texture_cache_class = declare<TextureCache>("cc.TextureCache", "cc.Ref", {
    method<overload<Texture2D* (TextureCache::*)(const std::string&)>(&TextureCache::addImage)>("addImage"),
    method<&TextureCache::getTextureForKey>("getTextureForKey"),
    method<&TextureCache::removeAllTextures>("removeAllTextures"),
});

}  // namespace bindings::core
