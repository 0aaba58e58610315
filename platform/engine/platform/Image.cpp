/*
 * Decodes PNG data from a file or memory into RGBA pixels with libpng's simplified API. Both ways
 * in empty the image on failure, and the memory version stores its results only after a complete
 * decode.
 */
#include "engine/platform/Image.h"

#include <png.h>

#include "engine/platform/FileUtils.h"

namespace engine {

bool Image::initWithImageFile(const std::string& path) {
    const Data data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull()) {
        _width = _height = 0;
        _pixels.clear();
        return false;
    }
    return initWithImageData(data.getBytes(), static_cast<std::size_t>(data.getSize()));
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length) {
    _width = _height = 0;
    _pixels.clear();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&image, data, length)) return false;
    // An image larger than any texture the renderer takes is refused before it is allocated.
    constexpr png_uint_32 kMaxSide = 16384;
    // Only the header has been read so far, so the size can be refused cheaply; png_image_free
    // then drops the read state.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // At the largest size this is 16384 x 16384 x 4 bytes, or 1 GiB.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
    _pixels.swap(pixels);
    return true;
}

}  // namespace engine
