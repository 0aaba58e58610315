#pragma once

#include <cstdint>

namespace engine {
namespace GL {

// The vertex attributes the built-in programs read, at fixed locations.
enum : uint32_t {
    VERTEX_ATTRIB_POSITION = 0,
    VERTEX_ATTRIB_COLOR = 1,
    VERTEX_ATTRIB_TEX_COORD = 2,
};
enum : uint32_t {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1u << VERTEX_ATTRIB_POSITION,
    VERTEX_ATTRIB_FLAG_COLOR = 1u << VERTEX_ATTRIB_COLOR,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1u << VERTEX_ATTRIB_TEX_COORD,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX = VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

// Whether a windowed view's context is current on the main thread; GL is
// called only while it is.
bool isContextCurrent();
void setContextCurrent(bool current);

// Bit i of `flags` enables vertex attribute array i, a clear bit disables it.
// An array that no buffer object feeds stays disabled: a draw would read
// client memory at whatever address it was last given.
void enableVertexAttribs(uint32_t flags);
// Texture unit 0's 2D texture, the program in use and the blend factors,
// each set only when it differs from the last one set here.
void bindTexture2D(unsigned int texture);
void useProgram(unsigned int program);
void blendFunc(unsigned int src, unsigned int dst);
// A deleted name must not be thought bound: a new object may reuse it.
void deleteTexture(unsigned int texture);
void deleteProgram(unsigned int program);
// Forgets every cached value: the next call of each sets GL again. Run after
// anything outside the renderer may have changed GL state.
void invalidateStateCache();

}  // namespace GL
}  // namespace engine
