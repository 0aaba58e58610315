/*
 * Computes how many bytes of client memory a pixel transfer may span, from the image's size,
 * format and type and GL's pixel-store settings. The two public functions share one calculation
 * and differ only in whether it reads the unpack or the pack settings. Those are read from GL at
 * each call, so a context must be current and the result holds only until a setting changes. The
 * result is an upper bound, not an exact size.
 */
#include <GL/glew.h>

#include "manual/gl/gl_function_table.h"

namespace gl_module {

namespace {

uint64_t components(uint32_t format) {
    switch (format) {
    case GL_RED: case GL_GREEN: case GL_BLUE: case GL_ALPHA: case GL_LUMINANCE: case GL_DEPTH_COMPONENT:
    case GL_STENCIL_INDEX: case GL_COLOR_INDEX: case GL_RED_INTEGER:
        return 1;
    case GL_LUMINANCE_ALPHA: case GL_RG: case GL_RG_INTEGER: case GL_DEPTH_STENCIL: return 2;
    case GL_RGB: case GL_BGR: case GL_RGB_INTEGER: return 3;
    // Covers the four-component formats and also unknown ones, which are thus never counted too
    // small.
    default: return 4;
    }
}

// Bytes per pixel; a packed type holds the whole pixel. A type GL does not
// take is counted as the widest so that the bound stays an upper bound.
uint64_t pixel_bytes(uint32_t format, uint32_t type) {
    // Plain types multiply by the component count: GL_RGB with GL_UNSIGNED_SHORT is 2 * 3 = 6
    // bytes, while GL_UNSIGNED_SHORT_5_6_5 stays at 2.
    switch (type) {
    case GL_UNSIGNED_BYTE: case GL_BYTE: return components(format);
    case GL_UNSIGNED_SHORT: case GL_SHORT: case GL_HALF_FLOAT: return 2 * components(format);
    case GL_UNSIGNED_INT: case GL_INT: case GL_FLOAT: return 4 * components(format);
    case GL_UNSIGNED_BYTE_3_3_2: case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_UNSIGNED_SHORT_5_6_5: case GL_UNSIGNED_SHORT_5_6_5_REV: case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV: case GL_UNSIGNED_SHORT_5_5_5_1: case GL_UNSIGNED_SHORT_1_5_5_5_REV:
        return 2;
    case GL_UNSIGNED_INT_8_8_8_8: case GL_UNSIGNED_INT_8_8_8_8_REV: case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV: case GL_UNSIGNED_INT_24_8: case GL_UNSIGNED_INT_10F_11F_11F_REV:
    case GL_UNSIGNED_INT_5_9_9_9_REV:
        return 4;
    // Four components of four bytes each.
    default: return 16;
    }
}

// Clamping comes before the cast, since a negative value would turn into a huge unsigned one.
uint64_t non_negative(GLint value) { return value > 0 ? static_cast<uint64_t>(value) : 0; }

// Rows of `rowLength` pixels (the width when 0) padded to `alignment`, after
// `skipRows` rows and `skipPixels` pixels.
uint64_t image_size(int width, int height, uint32_t format, uint32_t type, GLenum rowLengthName,
                    GLenum skipRowsName, GLenum skipPixelsName, GLenum alignmentName) {
    if (width <= 0 || height <= 0) return 0;
    // These are GL's own initial settings, and they stand if a query writes nothing.
    GLint rowLength = 0, skipRows = 0, skipPixels = 0, alignment = 4;
    glGetIntegerv(rowLengthName, &rowLength);
    glGetIntegerv(skipRowsName, &skipRows);
    glGetIntegerv(skipPixelsName, &skipPixels);
    glGetIntegerv(alignmentName, &alignment);
    const uint64_t bytes = pixel_bytes(format, type);
    // Keeps the division below from dividing by zero.
    const uint64_t align = alignment > 0 ? static_cast<uint64_t>(alignment) : 1;
    const uint64_t pixelsPerRow = rowLength > 0 ? static_cast<uint64_t>(rowLength) : static_cast<uint64_t>(width);
    // Rounds the row up to the alignment: 5 GL_RGB pixels of unsigned bytes take 15 bytes, and
    // with alignment 4 that gives (15 + 3) / 4 * 4 = 16.
    const uint64_t stride = (pixelsPerRow * bytes + align - 1) / align * align;
    // Adds one more run of pixels after the full rows, so skipped pixels that push the last row
    // past its stride are still covered. Two such rows with no skips give 2 * 16 + 5 * 3 = 47.
    return (non_negative(skipRows) + static_cast<uint64_t>(height)) * stride +
           (non_negative(skipPixels) + static_cast<uint64_t>(width)) * bytes;
}

}  // namespace

uint64_t unpacked_image_size(int width, int height, uint32_t format, uint32_t type) {
    return image_size(width, height, format, type, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                      GL_UNPACK_ALIGNMENT);
}

uint64_t packed_image_size(int width, int height, uint32_t format, uint32_t type) {
    return image_size(width, height, format, type, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS,
                      GL_PACK_ALIGNMENT);
}

}  // namespace gl_module
