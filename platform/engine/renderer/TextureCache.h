#pragma once

#include <map>
#include <string>

#include "engine/renderer/Texture2D.h"

namespace engine {

// The textures of image files, one per full path, kept for the process.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Tests only: drops every texture.
    static void resetInstance();

    // The texture of the file, made on first use; null when it cannot be read.
    Texture2D* addImage(const std::string& path);
    void removeAllTextures();

    ~TextureCache() { removeAllTextures(); }

private:
    std::map<std::string, Texture2D*> _textures;
};

}  // namespace engine
