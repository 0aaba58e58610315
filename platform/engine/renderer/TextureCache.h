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

// Textures by key; the cache holds one reference on each.
class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // The texture under `key`; the first call makes it from the image, later
    // calls with the same key answer the texture made then.
    Texture2D* addImage(const Image* image, const std::string& key);
    // Main thread. A loader thread reads and decodes the file; in a later
    // frame the main thread makes its texture (under its full path) and calls
    // `loaded` once with it, or with null when the file does not load.
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& loaded);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();

private:
    std::map<std::string, Texture2D*> _textures;
    std::unique_ptr<AsyncImageLoader> _loader;
};

}  // namespace engine
