/*
 * Remembers the last texture, program, blend factors and attribute arrays set through it and skips
 * GL calls that would repeat them. The functions that call GL return at once unless
 * setContextCurrent() has marked a context current, and each such change drops the remembered
 * values. Code that changes this state directly must call invalidateStateCache() afterwards, or
 * later calls may be skipped wrongly.
 */
#include "engine/renderer/GLStateCache.h"

#include <GL/glew.h>

namespace engine {
namespace GL {

namespace {

bool g_contextCurrent = false;

// ~0 marks a value GL may hold anything for.
constexpr unsigned int kUnknown = ~0u;
unsigned int g_texture = kUnknown;
unsigned int g_program = kUnknown;
unsigned int g_blendSrc = kUnknown;
unsigned int g_blendDst = kUnknown;
uint32_t g_attribs = 0;
bool g_attribsKnown = false;

// Reads the buffer recorded by the attribute's last glVertexAttribPointer, not the one bound now,
// so pointers must be set before enableVertexAttribs().
bool fed_by_buffer(GLuint index) {
    GLint buffer = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    return buffer != 0;
}

}  // namespace

bool isContextCurrent() { return g_contextCurrent; }

void setContextCurrent(bool current) {
    g_contextCurrent = current;
    invalidateStateCache();
}

void enableVertexAttribs(uint32_t flags) {
    if (!g_contextCurrent || !glEnableVertexAttribArray || !glDisableVertexAttribArray) return;
    GLint count = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    // The mask has 32 bits, and shifting by 32 or more would be undefined.
    if (count > 32) count = 32;
    uint32_t enabled = 0;
    for (GLuint i = 0; i < static_cast<GLuint>(count); ++i) {
        const uint32_t bit = 1u << i;
        const bool wanted = (flags & bit) != 0 && fed_by_buffer(i);
        if (wanted) enabled |= bit;
        // With flags 0b111 and buffers on arrays 0 and 1 only, enabled ends as 0b011; if 0b001 was
        // known before, only array 1 needs a GL call.
        if (g_attribsKnown && (g_attribs & bit) == (enabled & bit)) continue;
        if (wanted)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    g_attribs = enabled;
    g_attribsKnown = true;
}

void bindTexture2D(unsigned int texture) {
    if (!g_contextCurrent || texture == g_texture) return;
    // Binding affects the active unit, which is unknown after a reset, so unit 0 is selected
    // first.
    if (g_texture == kUnknown && glActiveTexture) glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    g_texture = texture;
}

void useProgram(unsigned int program) {
    if (!g_contextCurrent || program == g_program || !glUseProgram) return;
    glUseProgram(program);
    g_program = program;
}

void blendFunc(unsigned int src, unsigned int dst) {
    if (!g_contextCurrent || (src == g_blendSrc && dst == g_blendDst)) return;
    // ONE and ZERO write the source unchanged, the same result as with blending off.
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
    }
    g_blendSrc = src;
    g_blendDst = dst;
}

void deleteTexture(unsigned int texture) {
    if (!g_contextCurrent) return;
    if (texture == g_texture) g_texture = kUnknown;
    glDeleteTextures(1, &texture);
}

void deleteProgram(unsigned int program) {
    if (!g_contextCurrent || !glDeleteProgram) return;
    if (program == g_program) g_program = kUnknown;
    glDeleteProgram(program);
}

void invalidateStateCache() {
    // g_attribs keeps its old bits, but they are not consulted until g_attribsKnown is true again.
    g_texture = g_program = g_blendSrc = g_blendDst = kUnknown;
    g_attribsKnown = false;
}

}  // namespace GL
}  // namespace engine
