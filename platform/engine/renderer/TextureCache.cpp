#include "engine/renderer/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::resetInstance() {
    delete instance;
    instance = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    const auto found = _textures.find(fullPath);
    if (found != _textures.end()) return found->second;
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

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

}  // namespace engine
