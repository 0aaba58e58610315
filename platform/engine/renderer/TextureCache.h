#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

// Textures by key, a full file path or a name the caller chose; the cache
// holds one reference on each. The Director owns the one cache.
class TextureCache : public Ref {
public:
    ~TextureCache() override;

    // The texture under `key`; the first call makes it from the image, later
    // calls with the same key answer the texture made then.
    Texture2D* addImage(const Image* image, const std::string& key);
    // The texture of the file, made on first use under its full path; null
    // when it cannot be read.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();

private:
    std::map<std::string, Texture2D*> _textures;
};

}  // namespace engine
