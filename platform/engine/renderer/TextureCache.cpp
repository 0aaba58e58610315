/*
 * Keeps one texture per key and hands out pointers without adding a reference for the caller.
 * Synchronous and asynchronous file loads both end in textureOfFile(), which makes the texture and
 * stores it under the full path. An asynchronous load decodes in the loader, then goes through the
 * scheduler to the engine thread, where the map is read and changed.
 */
#include "engine/renderer/TextureCache.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/AsyncImageLoader.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { removeAllTextures(); }

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& loaded) {
    if (!_loader) _loader = std::make_unique<AsyncImageLoader>();
    const std::string fullPath = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
    // Fetched here on the calling thread, so the loader's callback needs nothing but this pointer
    // to hand the result over.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    _loader->load(fullPath, [scheduler, fullPath, loaded](std::shared_ptr<Image> image, bool decoded) {
        scheduler->performFunctionInEngineThread([fullPath, loaded, image = std::move(image), decoded] {
            // The director's cache, looked up now: the one that asked may be gone.
            Texture2D* texture =
                decoded ? Director::getInstance()->getTextureCache()->textureOfFile(*image, fullPath) : nullptr;
            if (loaded) loaded(texture);
        });
    });
}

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
    return textureOfFile(image, fullPath);
}

Texture2D* TextureCache::textureOfFile(const Image& image, const std::string& fullPath) {
    // Looked up again because another load of the same path may have filled the entry while this
    // image was being decoded.
    if (Texture2D* known = getTextureForKey(fullPath)) return known;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(&image)) {
        // The reference that came with new is given back on failure; on success it becomes the
        // cache's own.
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
    // Gives back the cache's reference. A texture retained elsewhere lives on, but the next
    // request for its key makes a new one.
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

}  // namespace engine
