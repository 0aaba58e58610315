#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class Image;

// A texture made from an image: its size in pixels and its sampling parameters.
// Its pixels wait until a context is current; the first draw uploads them.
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

    // RGBA, each colour premultiplied by its alpha, or coverage alone.
    enum class PixelFormat { RGBA8888, A8 };

    Texture2D() = default;
    ~Texture2D() override;
    bool initWithImage(const Image* image);
    // `width` × `height` pixels of `format`, rows from the top.
    bool initWithData(const unsigned char* pixels, int width, int height, PixelFormat format);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const { return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)); }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }

    // The GL texture, uploaded now if it was not; 0 without a context.
    unsigned int getName();

private:
    void applyParameters();

    PixelFormat _format = PixelFormat::RGBA8888;
    std::vector<unsigned char> _pending;
    unsigned int _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    // GL_LINEAR filtering and GL_CLAMP_TO_EDGE wrapping until a script says otherwise.
    TexParams _params{0x2601, 0x2601, 0x812F, 0x812F};
};

}  // namespace engine
