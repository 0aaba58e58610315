#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class AsyncImageLoader;
class Image;
class Texture2D;

// Textures by key, a full file path or a name the caller chose; the cache
// holds one reference on each. The Director owns the one cache.
class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // The texture under `key`; the first call makes it from the image, later
    // calls with the same key answer the texture made then.
    Texture2D* addImage(const Image* image, const std::string& key);
    // The texture of the file, made on first use under its full path; null
    // when it cannot be read.
    Texture2D* addImage(const std::string& path);
    // Main thread. A loader thread reads and decodes the file; in a later
    // frame the main thread makes its texture as addImage does and calls
    // `loaded` once with it, or with null when the file does not load.
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& loaded);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();

private:
    // The texture under the full path, made from the decoded image when there is none.
    Texture2D* textureOfFile(const Image& image, const std::string& fullPath);

    std::map<std::string, Texture2D*> _textures;
    std::unique_ptr<AsyncImageLoader> _loader;
};

}  // namespace engine
