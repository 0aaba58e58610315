#include "engine/renderer/Texture2D.h"

#include "engine/platform/Image.h"

namespace engine {

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    return true;
}

}  // namespace engine
