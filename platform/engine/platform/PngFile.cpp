/*
 * Writes a pixel buffer to disk with libpng's simplified API, after checking that its size matches
 * the picture.
 */
#include "engine/platform/PngFile.h"

#include <png.h>

namespace engine {

bool write_png_file(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    // The buffer must match exactly: 2 x 3 pixels need 24 bytes. The product is computed in
    // size_t, not int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // libpng removes a file it could not finish.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace engine
