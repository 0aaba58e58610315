#include "engine/renderer/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture2D* known = getTextureForKey(key)) return known;
    Texture2D* texture = new Texture2D();
    texture->initWithImage(image);
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    if (Texture2D* known = getTextureForKey(fullPath)) return known;
    Image image;
    if (!image.initWithImageFile(fullPath)) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    _textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

}  // namespace engine
