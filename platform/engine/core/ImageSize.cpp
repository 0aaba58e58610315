/*
 * Finds a PNG's size by checking the file's signature and letting libpng parse the chunks ahead of
 * the image data, so no pixels are decoded. The outer function owns the file handle and closes it
 * whether or not the header could be read; the caller's size is written only on success.
 */
#include "engine/core/ImageSize.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace engine {

namespace {

// libpng reports a damaged file by longjmp; nothing with a destructor lives
// between the setjmp and the reads.
bool readHeader(std::FILE* file, png_uint_32* width, png_uint_32* height) {
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature) return false;
    if (png_sig_cmp(signature, 0, sizeof signature) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Set after setjmp and read after a possible longjmp; without volatile its value would then be
    // indeterminate.
    volatile bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The signature check has already consumed eight bytes, and libpng must know this or it
        // would expect the signature again.
        png_set_sig_bytes(png, sizeof signature);
        png_read_info(png, info);
        *width = png_get_image_width(png, info);
        *height = png_get_image_height(png, info);
        read = true;
    }
    // Both the normal path and the longjmp path arrive here, so the two structs are freed once
    // either way.
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

}  // namespace

bool readPngImageSize(const std::string& path, Size* size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_uint_32 width = 0, height = 0;
    const bool read = readHeader(file, &width, &height);
    std::fclose(file);
    if (read) size->setSize(static_cast<float>(width), static_cast<float>(height));
    return read;
}

}  // namespace engine
