#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class Image;

// A GL texture: its pixel size and its sampling parameters.
class Texture2D : public Ref {
public:
    // Minification and magnification filters and the wrap modes (GL enums).
    struct _TexParams {
        unsigned int minFilter;
        unsigned int magFilter;
        unsigned int wrapS;
        unsigned int wrapT;
    };
    using TexParams = _TexParams;

    // Takes the image's size; false for an image that holds no pixels.
    bool initWithImage(const Image* image);
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const { return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)); }

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
};

}  // namespace engine
