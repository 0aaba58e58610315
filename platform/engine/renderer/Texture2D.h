#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class Image;

// A texture made from an image: its size in pixels and its sampling parameters.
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

    Texture2D() = default;
    bool initWithImage(const Image* image);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const { return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)); }

    void setTexParameters(const TexParams& params) { _params = params; }
    const TexParams& getTexParameters() const { return _params; }

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    // GL_LINEAR filtering and GL_CLAMP_TO_EDGE wrapping until a script says otherwise.
    TexParams _params{0x2601, 0x2601, 0x812F, 0x812F};
};

}  // namespace engine
