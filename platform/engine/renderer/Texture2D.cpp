/*
 * Holds pixels in client memory until GL can take them. The init methods fill _pending without
 * touching GL; getName() creates the texture on the first call with a current context, uploads the
 * pixels, applies the sampling parameters and drops the copy. Once the GL texture exists,
 * setTexParameters() changes it directly.
 */
#include "engine/renderer/Texture2D.h"

#include <GL/glew.h>

#include "engine/platform/Image.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

Texture2D::~Texture2D() {
    if (_name) GL::deleteTexture(_name);
}

// Premultiplies the copy that initWithData() made, so the caller's image is left unchanged.
bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    if (!initWithData(image->getPixels().data(), image->getWidth(), image->getHeight(), PixelFormat::RGBA8888)) return false;
    // Sprites blend premultiplied colour.
    for (std::size_t i = 0; i < _pending.size(); i += 4) {
        const unsigned alpha = _pending[i + 3];
        // Integer division rounds down: colour 200 at alpha 128 becomes 25600 / 255 = 100.
        for (std::size_t c = 0; c < 3; ++c) _pending[i + c] = static_cast<unsigned char>(_pending[i + c] * alpha / 255);
    }
    return true;
}

bool Texture2D::initWithData(const unsigned char* pixels, int width, int height, PixelFormat format) {
    if (!pixels || width <= 0 || height <= 0) return false;
    _pixelsWide = width;
    _pixelsHigh = height;
    _format = format;
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (format == PixelFormat::A8 ? 1 : 4);
    // Copied, so the caller may free its pixels on return. The array must hold the full size: 10 ×
    // 10 pixels are 400 bytes as RGBA8888, 100 as A8.
    _pending.assign(pixels, pixels + bytes);
    return true;
}

void Texture2D::setTexParameters(const TexParams& params) {
    // Stored even without a GL texture; getName() applies them at the upload.
    _params = params;
    if (_name && GL::isContextCurrent()) {
        GL::bindTexture2D(_name);
        applyParameters();
    }
}

unsigned int Texture2D::getName() {
    if (_name || _pending.empty() || !GL::isContextCurrent()) return _name;
    glGenTextures(1, &_name);
    GL::bindTexture2D(_name);
    // Rows are packed without padding. Under GL's default alignment of 4, an A8 row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // A script may have left a pixel unpack buffer bound; the pixels are in client memory.
    if (glBindBuffer) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // Rows arrive from the top; texture coordinates count them from there too.
    const GLenum format = _format == PixelFormat::A8 ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), _pixelsWide, _pixelsHigh, 0, format, GL_UNSIGNED_BYTE,
                 _pending.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    applyParameters();
    _pending.clear();
    _pending.shrink_to_fit();
    return _name;
}

void Texture2D::applyParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(_params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(_params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(_params.wrapT));
}

}  // namespace engine
