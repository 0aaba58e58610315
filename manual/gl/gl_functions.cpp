// The module "gl", a line per function: Lua name, the GL entry point its error
// text names, argument kinds, result kind, whether the entry point exists, and
// the call. GL 1.1 is called directly, the rest through GLEW's pointers.
#include <GL/glew.h>

#include <cstdint>
#include <cstring>

#include "engine/renderer/GLStateCache.h"
#include "manual/gl/gl_extension_text.h"
#include "manual/gl/gl_function_table.h"

namespace gl_module {

namespace {

using R = Result;
using A = const Args&;

// A Lua number is a double and holds a 32-bit GL enum, object name or location exactly. The
// returned 1 is the result count, so a row's call can end with this function.
int push_number(lua_State* L, double value) {
    lua_pushnumber(L, value);
    return 1;
}

// The script gets a real Lua boolean, not the number GL returned, since 0 counts as true in a Lua
// condition.
int push_boolean(lua_State* L, GLboolean value) {
    lua_pushboolean(L, value != 0);
    return 1;
}

// The result count of a call that gives nothing back; it lets the short lambdas in the table end
// the same way as those that push a value.
int none() { return 0; }

// The callback for split_extension_text. `context` is the Lua state, and the result table must be
// on top of the stack at each call. lua_pushlstring copies the piece, so the name outlives the
// text it was cut from.
void push_piece(void* context, const char* start, std::size_t size) {
    auto* L = static_cast<lua_State*>(context);
    lua_pushlstring(L, start, size);
    // With the piece on top, the table is at -2. Its length plus 1 is the next free index: the
    // first piece goes to 1, the second to 2. lua_rawseti pops the piece, which puts the table
    // back on top for the next call.
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
}

// Gives the script a list of names in the order GL reports them. The table is made before the text
// is tested, so a null text, which a core profile context gives for this query, ends in an empty
// table and not in nil.
int get_supported_extensions(A a) {
    lua_State* L = a.state();
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    lua_newtable(L);
    if (!text) return 1;
    // A copy owned by Lua: GL's text may change with the next GL call.
    const std::size_t length = std::strlen(text);
    // One byte more than the text in a zero-filled buffer keeps the copy zero-terminated. As a
    // userdatum it is collected even if making a name or growing the table raises.
    auto* copy = reinterpret_cast<char*>(zeroed_buffer(L, length + 1));
    std::memcpy(copy, text, length);
    // The copy was pushed above the table. This swaps the two, because push_piece appends to the
    // table on top and the return of 1 hands over the topmost value.
    lua_insert(L, -2);
    // The text "A,B C" gives the names A, B and C. A text that is empty but not null gives one
    // name, the empty one, because the end of the text closes a piece too.
    split_extension_text(copy, length, push_piece, L);
    return 1;
}

// Makes one object name per call. `name` starts at 0, so a call that GL refuses gives the script
// 0, which GL does not hand out as a new name.
int create_name(lua_State* L, void (*generate)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generate(1, &name);
    return push_number(L, name);
}

// create_name takes a plain function pointer. GL's entry points have their own calling convention
// on Windows, and GLEW's are variables filled at run time, so each generator gets a wrapper that
// looks up the pointer when it is called.
void gen_buffers(GLsizei n, GLuint* names) { glGenBuffers(n, names); }
void gen_textures(GLsizei n, GLuint* names) { glGenTextures(n, names); }
void gen_framebuffers(GLsizei n, GLuint* names) { glGenFramebuffers(n, names); }
void gen_renderbuffers(GLsizei n, GLuint* names) { glGenRenderbuffers(n, names); }

// Script arguments: target, length, table, usage. The elements are stored as 4-byte floats, and
// the length counts elements, not bytes: 6 gives a store of 24 bytes. A negative length becomes 0
// and makes an empty store.
int buffer_data(A a) {
    const int length = a.i(1) > 0 ? a.i(1) : 0;
    const float* data = floats_from_table(a.state(), a.position(2), length);
    // The length is widened before it is multiplied; as an int, the product would overflow from
    // 536870912 elements on.
    glBufferData(a.u(0), static_cast<GLsizeiptr>(length) * 4, data, a.u(3));
    return 0;
}

// Script arguments: target, offset, length, table. The offset counts floats like the length does,
// so offset 3 with length 2 overwrites bytes 12 to 19 of the store.
int buffer_sub_data(A a) {
    const int length = a.i(2) > 0 ? a.i(2) : 0;
    const float* data = floats_from_table(a.state(), a.position(3), length);
    // A negative offset is passed on as it is. GL answers it with GL_INVALID_VALUE and leaves the
    // store unchanged.
    glBufferSubData(a.u(0), static_cast<GLintptr>(a.i(1)) * 4, static_cast<GLsizeiptr>(length) * 4, data);
    return 0;
}

// Bytes per index for the index types of glDrawElements. The 0 for other values is draw_elements'
// sign to draw nothing, and it keeps indices_from_table to the sizes it can store.
int index_size(uint32_t type) {
    switch (type) {
    case GL_UNSIGNED_BYTE: return 1;
    case GL_UNSIGNED_SHORT: return 2;
    case GL_UNSIGNED_INT: return 4;
    default: return 0;
    }
}

// A skipped draw raises no Lua error. One enabled attribute array without a buffer is enough to
// skip it, even if the current program does not use that attribute.
int draw_arrays(A a) {
    if (!client_array_enabled()) glDrawArrays(a.u(0), a.i(1), a.i(2));
    return 0;
}

// Script arguments: mode, count, type, length, and a table of indices that may be left out. The
// length picks the source of the indices: 0 or less takes them from the bound element buffer, more
// takes them from the table.
int draw_elements(A a) {
    lua_State* L = a.state();
    const uint32_t mode = a.u(0), type = a.u(2);
    const int count = a.i(1), length = a.i(3);
    const int size = index_size(type);
    // An unknown type returns before GL is asked anything, so getError reports nothing for it.
    if (!size || client_array_enabled()) return 0;
    if (length <= 0) {
        // Without an element buffer GL would read indices at client address 0.
        GLint elementBuffer = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        // With a buffer bound, the pointer is a byte offset into it. Null is offset 0, so this
        // path draws from the first index of the buffer.
        if (elementBuffer) glDrawElements(mode, count, type, nullptr);
        return 0;
    }
    // The row's kind 'o' lets the table be absent, so a positive length without one gets past
    // entry and has to be caught here. luaL_error does not return.
    if (!lua_istable(L, a.position(4))) luaL_error(L, "attempt to index the indices of 'glDrawElements' (a %s value)",
                                                   luaL_typename(L, a.position(4)));
    // All steps that can raise a Lua error, reading the table and allocating the buffer, are done
    // before the element buffer is unbound below. Moved after it, a raise would leave the script's
    // binding at 0.
    const void* indices = indices_from_table(L, a.position(4), length, count, size);
    // The indices are the client's: a bound element buffer would take the
    // pointer as an offset into itself.
    GLint elementBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    if (elementBuffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDrawElements(mode, count, type, indices);
    // Puts the script's binding back. This may follow the draw at once, since GL has finished with
    // client indices when glDrawElements returns.
    if (elementBuffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
    return 0;
}

// Script arguments: x, y, width, height, format, type, length. GL writes into a buffer owned by
// Lua, and the first `length` bytes of it become the elements of the returned table.
int read_pixels(A a) {
    lua_State* L = a.state();
    const int width = a.i(2), height = a.i(3), length = a.i(6) > 0 ? a.i(6) : 0;
    const uint32_t format = a.u(4), type = a.u(5);
    const uint64_t written = packed_image_size(width, height, format, type);
    // GL writes the whole image whatever length the script gave, and the loop below reads `length`
    // bytes whatever GL wrote, so the buffer must cover the larger. A 2 × 2 image of four byte
    // components needs 16 bytes even for length 4; with length 20 the loop still stays inside the
    // buffer.
    unsigned char* pixels =
        zeroed_buffer(L, written > static_cast<uint64_t>(length) ? written : static_cast<uint64_t>(length));
    glReadPixels(a.i(0), a.i(1), width, height, format, type, pixels);
    // The elements are the raw bytes of the image, 0 to 255, for any type: one GL_FLOAT component
    // takes four elements. A length of 0 gives an empty table, though the pixels were still read.
    lua_createtable(L, length, 0);
    for (int k = 1; k <= length; ++k) {
        lua_pushnumber(L, pixels[k - 1]);
        lua_rawseti(L, -2, k);
    }
    return 1;
}

// Script arguments: target, level, internal format, width, height, border, format, type, length,
// table. GL takes the number of bytes from the size, the format and the unpack state, not from the
// length.
int tex_image_2d(A a) {
    const int width = a.i(3), height = a.i(4);
    const uint32_t format = a.u(6), type = a.u(7);
    // A short table is filled up with zeros: 8 elements for an image of 16 bytes leave its second
    // half 0. A length of 0 likewise passes a zero-filled image and not a null pointer. A
    // pixelStorei call made earlier counts in the size.
    const unsigned char* pixels =
        bytes_from_table(a.state(), a.position(9), a.i(8), unpacked_image_size(width, height, format, type));
    glTexImage2D(a.u(0), a.i(1), a.i(2), width, height, a.i(5), format, type, pixels);
    return 0;
}

// Script arguments: target, level, x offset, y offset, width, height, format, type, length, table.
// The offsets do not enter the buffer size, since the table holds just the region and not the
// whole texture.
int tex_sub_image_2d(A a) {
    const int width = a.i(4), height = a.i(5);
    const uint32_t format = a.u(6), type = a.u(7);
    // The zeros that fill up a short table are uploaded too, so they overwrite the texels in the
    // rest of the region.
    const unsigned char* pixels =
        bytes_from_table(a.state(), a.position(9), a.i(8), unpacked_image_size(width, height, format, type));
    glTexSubImage2D(a.u(0), a.i(1), a.i(2), a.i(3), width, height, format, type, pixels);
    return 0;
}

// Cast directly, an image size of -1 would become 18446744073709551615 bytes and zeroed_buffer
// would raise. As 0 it lets the call go on, and GL gets to refuse the negative size itself.
uint64_t image_bytes(int32_t imageSize) { return imageSize > 0 ? static_cast<uint64_t>(imageSize) : 0; }

// Script arguments: target, level, internal format, width, height, border, image size, length,
// table. GL reads as many bytes as the image size says, so that is the least the buffer must hold;
// the length only limits how many elements are taken from the table.
int compressed_tex_image_2d(A a) {
    const unsigned char* data = bytes_from_table(a.state(), a.position(8), a.i(7), image_bytes(a.i(6)));
    glCompressedTexImage2D(a.u(0), a.i(1), a.u(2), a.i(3), a.i(4), a.i(5), a.i(6), data);
    return 0;
}

// The two offsets put the image size at argument 7 and the length at 8, one later than in
// compressed_tex_image_2d. The rest works the same way, with zeros after the last table element.
int compressed_tex_sub_image_2d(A a) {
    const unsigned char* data = bytes_from_table(a.state(), a.position(9), a.i(8), image_bytes(a.i(7)));
    glCompressedTexSubImage2D(a.u(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.u(6), a.i(7), data);
    return 0;
}

// The float query serves integer parameters too: GL_LINEAR comes back as 9729, which a float holds
// exactly. If GL refuses the query it leaves `value` alone, and the script gets 0.
int get_tex_parameter(A a) {
    GLfloat value = 0;
    glGetTexParameterfv(a.u(0), a.u(1), &value);
    return push_number(a.state(), value);
}

// More elements than any uniform array holds: a larger count changes nothing
// GL does, and the buffer it would need is bounded by this.
constexpr GLsizei kMostUniformElements = 65536;

// The count of elements passed to GL, and the values GL reads for it.
GLsizei uniform_elements(int32_t count) { return count > kMostUniformElements ? kMostUniformElements : count; }
// How many values the setter will read: 3 elements of 4 components make 12. A negative count reads
// nothing and must not reach the unsigned cast.
uint64_t values_read(GLsizei count, int components) {
    return count > 0 ? static_cast<uint64_t>(count) * static_cast<uint64_t>(components) : 0;
}

// Script arguments: location, count, length, table. `setter` is bound by reference to GLEW's
// pointer variable, so the pointer is read at each call and not when the table of rows is built,
// before GLEW has loaded it.
template <int components, auto& setter>
int uniform_fv(A a) {
    const GLsizei count = uniform_elements(a.i(1));
    // The count is in uniform elements, the length in floats. uniform3fv with count 2 and length 4
    // makes 6 floats: four from the table, then two zeros. A negative count still goes to GL,
    // which reports GL_INVALID_VALUE.
    setter(a.i(0), count, floats_from_table(a.state(), a.position(3), a.i(2), values_read(count, components)));
    return 0;
}

// The integer twin of uniform_fv, with the same arguments and the same filling with zeros.
// Fractions are cut off, so 2.9 is set as 2 and -2.9 as -2.
template <int components, auto& setter>
int uniform_iv(A a) {
    const GLsizei count = uniform_elements(a.i(1));
    setter(a.i(0), count, ints_from_table(a.state(), a.position(3), a.i(2), values_read(count, components)));
    return 0;
}

// Script arguments: location, transpose, length, table. `values` is the number of floats in one
// matrix, 4, 9 or 16. The caller passes `transpose` because the rows read it differently: a number
// for the 2 × 2 and 3 × 3 matrices, a boolean for the 4 × 4 one.
template <int values, auto& setter>
int uniform_matrix(A a, GLboolean transpose) {
    // The count is fixed at 1, so one call sets one matrix. Floats past `values` are copied from
    // the table but not read by GL; missing ones are 0.
    setter(a.i(0), 1, transpose, floats_from_table(a.state(), a.position(3), a.i(2), values));
    return 0;
}

// Script arguments: index, length, table. The setter has no count and reads exactly `components`
// floats, so the buffer holds at least that many. With vertexAttrib4fv and length 2 the third and
// fourth components become 0, while vertexAttrib2f would leave the fourth at GL's default of 1.
template <int components, auto& setter>
int vertex_attrib_fv(A a) {
    setter(a.u(0), floats_from_table(a.state(), a.position(2), a.i(1), components));
    return 0;
}

// Script arguments: index, size, type, normalized, stride, offset. It describes data in the buffer
// bound to GL_ARRAY_BUFFER at the time of the call, so the script must bind that buffer first.
int vertex_attrib_pointer(A a) {
    // Without an array buffer GL would take the offset as a client address.
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    // Without a buffer the call is dropped and raises no Lua error; the attribute keeps the layout
    // it had.
    if (!arrayBuffer) return 0;
    const bool normalized = lua_toboolean(a.state(), a.position(3)) != 0;
    // Stride and offset are in bytes, unlike the float units of bufferSubData: an offset of 12
    // skips three floats. The offset goes through uintptr_t to get the width of a pointer before
    // it is cast to one.
    glVertexAttribPointer(a.u(0), a.i(1), a.u(2), normalized ? GL_TRUE : GL_FALSE, a.i(4),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(a.u(5))));
    return 0;
}

// Gives the parameter as a number: a compile status is 1 or 0 and not a boolean, and as 0 is true
// in Lua, a script has to compare it. When GL refuses the query, `value` keeps its 0.
int get_shader_parameter(A a) {
    GLint value = 0;
    glGetShaderiv(a.u(0), a.u(1), &value);
    return push_number(a.state(), value);
}

// Works like get_shader_parameter, on a program: a link status comes back as 1 or 0, and 0 also
// stands for a query GL refused.
int get_program_parameter(A a) {
    GLint value = 0;
    glGetProgramiv(a.u(0), a.u(1), &value);
    return push_number(a.state(), value);
}

// Passes the source as one zero-terminated string; the null length array tells GL to look for that
// zero, so a zero byte inside the Lua string ends the source early. GL copies the text during the
// call, and Lua may collect the string afterwards.
int shader_source(A a) {
    const GLchar* source = a.text(1);
    glShaderSource(a.u(0), 1, &source, nullptr);
    return 0;
}

}  // namespace

// To add a function, add a row. Its kinds need one character for each argument the call reads,
// because entry tests just those and refuses anything beyond them: "iiti" belongs to a call that
// reads arguments 0 to 3. The result kind must match what the call pushes, since push_neutral
// stands in for it without GL. The lambdas capture nothing, which lets them convert to the plain
// function pointer in Row.
extern const Row kRows[] = {
    // State
    {"activeTexture", "glActiveTexture", "i", R::none, has_entry<glActiveTexture>, [](A a) { glActiveTexture(a.u(0)); return none(); }},
    {"blendColor", "glBlendColor", "ffff", R::none, has_entry<glBlendColor>, [](A a) { glBlendColor(a.f(0), a.f(1), a.f(2), a.f(3)); return none(); }},
    {"blendEquation", "glBlendEquation", "i", R::none, has_entry<glBlendEquation>, [](A a) { glBlendEquation(a.u(0)); return none(); }},
    {"blendEquationSeparate", "glBlendEquationSeparate", "ii", R::none, has_entry<glBlendEquationSeparate>, [](A a) { glBlendEquationSeparate(a.u(0), a.u(1)); return none(); }},
    {"blendFunc", "glBlendFunc", "ii", R::none, nullptr, [](A a) { glBlendFunc(a.u(0), a.u(1)); return none(); }},
    {"blendFuncSeparate", "glBlendFuncSeparate", "iiii", R::none, has_entry<glBlendFuncSeparate>, [](A a) { glBlendFuncSeparate(a.u(0), a.u(1), a.u(2), a.u(3)); return none(); }},
    {"clear", "glClear", "i", R::none, nullptr, [](A a) { glClear(a.u(0)); return none(); }},
    {"clearColor", "glClearColor", "ffff", R::none, nullptr, [](A a) { glClearColor(a.f(0), a.f(1), a.f(2), a.f(3)); return none(); }},
    {"clearDepthf", "glClearDepthf", "f", R::none, has_entry<glClearDepthf>, [](A a) { glClearDepthf(a.f(0)); return none(); }},
    {"clearStencil", "glClearStencil", "i", R::none, nullptr, [](A a) { glClearStencil(a.i(0)); return none(); }},
    {"colorMask", "glColorMask", "bbbb", R::none, nullptr, [](A a) { glColorMask(a.b8(0), a.b8(1), a.b8(2), a.b8(3)); return none(); }},
    {"cullFace", "glCullFace", "i", R::none, nullptr, [](A a) { glCullFace(a.u(0)); return none(); }},
    {"depthFunc", "glDepthFunc", "i", R::none, nullptr, [](A a) { glDepthFunc(a.u(0)); return none(); }},
    {"depthMask", "glDepthMask", "b", R::none, nullptr, [](A a) { glDepthMask(a.b8(0)); return none(); }},
    {"depthRangef", "glDepthRangef", "ff", R::none, has_entry<glDepthRangef>, [](A a) { glDepthRangef(a.f(0), a.f(1)); return none(); }},
    {"disable", "glDisable", "i", R::none, nullptr, [](A a) { glDisable(a.u(0)); return none(); }},
    {"enable", "glEnable", "i", R::none, nullptr, [](A a) { glEnable(a.u(0)); return none(); }},
    {"finish", "glFinish", "", R::none, nullptr, [](A) { glFinish(); return none(); }},
    {"flush", "glFlush", "", R::none, nullptr, [](A) { glFlush(); return none(); }},
    {"frontFace", "glFrontFace", "i", R::none, nullptr, [](A a) { glFrontFace(a.u(0)); return none(); }},
    {"getError", "glGetError", "", R::number, nullptr, [](A a) { return push_number(a.state(), glGetError()); }},
    {"getSupportedExtensions", "glGetSupportedExtensions", "", R::table, nullptr, get_supported_extensions},
    {"hint", "glHint", "ii", R::none, nullptr, [](A a) { glHint(a.u(0), a.u(1)); return none(); }},
    {"isEnabled", "glIsEnabled", "i", R::boolean, nullptr, [](A a) { return push_boolean(a.state(), glIsEnabled(a.u(0))); }},
    {"lineWidth", "glLineWidth", "f", R::none, nullptr, [](A a) { glLineWidth(a.f(0)); return none(); }},
    {"pixelStorei", "glPixelStorei", "ii", R::none, nullptr, [](A a) { glPixelStorei(a.u(0), a.i(1)); return none(); }},
    {"polygonOffset", "glPolygonOffset", "ff", R::none, nullptr, [](A a) { glPolygonOffset(a.f(0), a.f(1)); return none(); }},
    {"sampleCoverage", "glSampleCoverage", "fb", R::none, has_entry<glSampleCoverage>, [](A a) { glSampleCoverage(a.f(0), a.b8(1)); return none(); }},
    {"scissor", "glScissor", "iiii", R::none, nullptr, [](A a) { glScissor(a.i(0), a.i(1), a.i(2), a.i(3)); return none(); }},
    {"stencilFunc", "glStencilFunc", "iii", R::none, nullptr, [](A a) { glStencilFunc(a.u(0), a.i(1), a.u(2)); return none(); }},
    {"stencilFuncSeparate", "glStencilFuncSeparate", "iiii", R::none, has_entry<glStencilFuncSeparate>, [](A a) { glStencilFuncSeparate(a.u(0), a.u(1), a.i(2), a.u(3)); return none(); }},
    {"stencilMask", "glStencilMask", "i", R::none, nullptr, [](A a) { glStencilMask(a.u(0)); return none(); }},
    {"stencilMaskSeparate", "glStencilMaskSeparate", "ii", R::none, has_entry<glStencilMaskSeparate>, [](A a) { glStencilMaskSeparate(a.u(0), a.u(1)); return none(); }},
    {"stencilOp", "glStencilOp", "iii", R::none, nullptr, [](A a) { glStencilOp(a.u(0), a.u(1), a.u(2)); return none(); }},
    {"stencilOpSeparate", "glStencilOpSeparate", "iiii", R::none, has_entry<glStencilOpSeparate>, [](A a) { glStencilOpSeparate(a.u(0), a.u(1), a.u(2), a.u(3)); return none(); }},
    {"viewport", "glViewport", "iiii", R::none, nullptr, [](A a) { glViewport(a.i(0), a.i(1), a.i(2), a.i(3)); return none(); }},
    {"glEnableVertexAttribs", "glEnableVertexAttribs", "i", R::none, nullptr, [](A a) { engine::GL::enableVertexAttribs(a.u(0)); return none(); }},
    // Buffers and drawing
    {"_bindBuffer", "glBindBuffer", "ii", R::none, has_entry<glBindBuffer>, [](A a) { glBindBuffer(a.u(0), a.u(1)); return none(); }},
    {"_createBuffer", "glGenBuffers", "", R::number, has_entry<glGenBuffers>, [](A a) { return create_name(a.state(), gen_buffers); }},
    {"_deleteBuffer", "glDeleteBuffers", "i", R::none, has_entry<glDeleteBuffers>, [](A a) { const GLuint name = a.u(0); glDeleteBuffers(1, &name); return none(); }},
    {"isBuffer", "glIsBuffer", "i", R::boolean, has_entry<glIsBuffer>, [](A a) { return push_boolean(a.state(), glIsBuffer(a.u(0))); }},
    {"bufferData", "glBufferData", "iiti", R::none, has_entry<glBufferData>, buffer_data},
    {"bufferSubData", "glBufferSubData", "iiit", R::none, has_entry<glBufferSubData>, buffer_sub_data},
    {"drawArrays", "glDrawArrays", "iii", R::none, nullptr, draw_arrays},
    {"drawElements", "glDrawElements", "iiiio", R::none, nullptr, draw_elements},
    {"readPixels", "glReadPixels", "iiiiiii", R::table, nullptr, read_pixels},
    // Textures
    {"_bindTexture", "glBindTexture", "ii", R::none, nullptr, [](A a) { glBindTexture(a.u(0), a.u(1)); return none(); }},
    {"_createTexture", "glGenTextures", "", R::number, nullptr, [](A a) { return create_name(a.state(), gen_textures); }},
    {"_deleteTexture", "glDeleteTextures", "i", R::none, nullptr, [](A a) { engine::GL::deleteTexture(a.u(0)); return none(); }},
    {"isTexture", "glIsTexture", "i", R::boolean, nullptr, [](A a) { return push_boolean(a.state(), glIsTexture(a.u(0))); }},
    {"texParameterf", "glTexParameterf", "iif", R::none, nullptr, [](A a) { glTexParameterf(a.u(0), a.u(1), a.f(2)); return none(); }},
    {"texParameteri", "glTexParameteri", "iii", R::none, nullptr, [](A a) { glTexParameteri(a.u(0), a.u(1), a.i(2)); return none(); }},
    {"getTexParameter", "glGetTexParameterfv", "ii", R::number, nullptr, get_tex_parameter},
    {"generateMipmap", "glGenerateMipmap", "i", R::none, has_entry<glGenerateMipmap>, [](A a) { glGenerateMipmap(a.u(0)); return none(); }},
    {"_texImage2D", "glTexImage2D", "iiiiiiiiit", R::none, nullptr, tex_image_2d},
    {"_texSubImage2D", "glTexSubImage2D", "iiiiiiiiit", R::none, nullptr, tex_sub_image_2d},
    {"compressedTexImage2D", "glCompressedTexImage2D", "iiiiiiiit", R::none, has_entry<glCompressedTexImage2D>, compressed_tex_image_2d},
    {"compressedTexSubImage2D", "glCompressedTexSubImage2D", "iiiiiiiiit", R::none, has_entry<glCompressedTexSubImage2D>, compressed_tex_sub_image_2d},
    {"copyTexImage2D", "glCopyTexImage2D", "iiiiiiii", R::none, nullptr, [](A a) { glCopyTexImage2D(a.u(0), a.i(1), a.u(2), a.i(3), a.i(4), a.i(5), a.i(6), a.i(7)); return none(); }},
    {"copyTexSubImage2D", "glCopyTexSubImage2D", "iiiiiiii", R::none, nullptr, [](A a) { glCopyTexSubImage2D(a.u(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6), a.i(7)); return none(); }},
    // Framebuffers and renderbuffers
    {"_bindFramebuffer", "glBindFramebuffer", "ii", R::none, has_entry<glBindFramebuffer>, [](A a) { glBindFramebuffer(a.u(0), a.u(1)); return none(); }},
    {"_createFramebuffer", "glGenFramebuffers", "i", R::number, has_entry<glGenFramebuffers>, [](A a) { return create_name(a.state(), gen_framebuffers); }},
    {"_deleteFramebuffer", "glDeleteFramebuffers", "i", R::none, has_entry<glDeleteFramebuffers>, [](A a) { const GLuint name = a.u(0); glDeleteFramebuffers(1, &name); return none(); }},
    {"isFramebuffer", "glIsFramebuffer", "i", R::boolean, has_entry<glIsFramebuffer>, [](A a) { return push_boolean(a.state(), glIsFramebuffer(a.u(0))); }},
    {"checkFramebufferStatus", "glCheckFramebufferStatus", "i", R::number, has_entry<glCheckFramebufferStatus>, [](A a) { return push_number(a.state(), glCheckFramebufferStatus(a.u(0))); }},
    {"framebufferRenderbuffer", "glFramebufferRenderbuffer", "iiii", R::none, has_entry<glFramebufferRenderbuffer>, [](A a) { glFramebufferRenderbuffer(a.u(0), a.u(1), a.u(2), a.u(3)); return none(); }},
    {"framebufferTexture2D", "glFramebufferTexture2D", "iiiii", R::none, has_entry<glFramebufferTexture2D>, [](A a) { glFramebufferTexture2D(a.u(0), a.u(1), a.u(2), a.u(3), a.i(4)); return none(); }},
    {"_bindRenderbuffer", "glBindRenderbuffer", "ii", R::none, has_entry<glBindRenderbuffer>, [](A a) { glBindRenderbuffer(a.u(0), a.u(1)); return none(); }},
    {"_createRenderbuffer", "glGenRenderbuffers", "i", R::number, has_entry<glGenRenderbuffers>, [](A a) { return create_name(a.state(), gen_renderbuffers); }},
    {"_deleteRenderbuffer", "glDeleteRenderbuffers", "i", R::none, has_entry<glDeleteRenderbuffers>, [](A a) { const GLuint name = a.u(0); glDeleteRenderbuffers(1, &name); return none(); }},
    {"isRenderbuffer", "glIsRenderbuffer", "i", R::boolean, has_entry<glIsRenderbuffer>, [](A a) { return push_boolean(a.state(), glIsRenderbuffer(a.u(0))); }},
    {"renderbufferStorage", "glRenderbufferStorage", "iiii", R::none, has_entry<glRenderbufferStorage>, [](A a) { glRenderbufferStorage(a.u(0), a.u(1), a.i(2), a.i(3)); return none(); }},
    // Shaders and programs
    {"_createShader", "glCreateShader", "i", R::number, has_entry<glCreateShader>, [](A a) { return push_number(a.state(), glCreateShader(a.u(0))); }},
    {"_shaderSource", "glShaderSource", "is", R::none, has_entry<glShaderSource>, shader_source},
    {"_compileShader", "glCompileShader", "i", R::none, has_entry<glCompileShader>, [](A a) { glCompileShader(a.u(0)); return none(); }},
    {"_deleteShader", "glDeleteShader", "i", R::none, has_entry<glDeleteShader>, [](A a) { glDeleteShader(a.u(0)); return none(); }},
    {"isShader", "glIsShader", "i", R::boolean, has_entry<glIsShader>, [](A a) { return push_boolean(a.state(), glIsShader(a.u(0))); }},
    {"_getShaderParameter", "glGetShaderiv", "ii", R::number, has_entry<glGetShaderiv>, get_shader_parameter},
    {"_getShaderInfoLog", "glGetShaderInfoLog", "i", R::text, has_entry<glGetShaderInfoLog>, get_shader_info_log},
    {"_getShaderSource", "glGetShaderSource", "i", R::text, has_entry<glGetShaderSource>, get_shader_source},
    {"releaseShaderCompiler", "glReleaseShaderCompiler", "", R::none, has_entry<glReleaseShaderCompiler>, [](A) { glReleaseShaderCompiler(); return none(); }},
    {"_createProgram", "glCreateProgram", "", R::number, has_entry<glCreateProgram>, [](A a) { return push_number(a.state(), glCreateProgram()); }},
    {"_attachShader", "glAttachShader", "ii", R::none, has_entry<glAttachShader>, [](A a) { glAttachShader(a.u(0), a.u(1)); return none(); }},
    {"detachShader", "glDetachShader", "ii", R::none, has_entry<glDetachShader>, [](A a) { glDetachShader(a.u(0), a.u(1)); return none(); }},
    {"_bindAttribLocation", "glBindAttribLocation", "iis", R::none, has_entry<glBindAttribLocation>, [](A a) { glBindAttribLocation(a.u(0), a.u(1), a.text(2)); return none(); }},
    {"_linkProgram", "glLinkProgram", "i", R::none, has_entry<glLinkProgram>, [](A a) { glLinkProgram(a.u(0)); return none(); }},
    {"_validateProgram", "glValidateProgram", "i", R::none, has_entry<glValidateProgram>, [](A a) { glValidateProgram(a.u(0)); return none(); }},
    {"_useProgram", "glUseProgram", "i", R::none, has_entry<glUseProgram>, [](A a) { engine::GL::useProgram(a.u(0)); return none(); }},
    {"_deleteProgram", "glDeleteProgram", "i", R::none, has_entry<glDeleteProgram>, [](A a) { engine::GL::deleteProgram(a.u(0)); return none(); }},
    {"isProgram", "glIsProgram", "i", R::boolean, has_entry<glIsProgram>, [](A a) { return push_boolean(a.state(), glIsProgram(a.u(0))); }},
    {"_getProgramParameter", "glGetProgramiv", "ii", R::number, has_entry<glGetProgramiv>, get_program_parameter},
    {"_getProgramInfoLog", "glGetProgramInfoLog", "i", R::text, has_entry<glGetProgramInfoLog>, get_program_info_log},
    {"_getAttachedShaders", "glGetAttachedShaders", "i", R::table, has_entry<glGetAttachedShaders>, get_attached_shaders},
    {"_getActiveAttrib", "glGetActiveAttrib", "ii", R::active, has_entry<glGetActiveAttrib>, get_active_attrib},
    {"_getActiveUniform", "glGetActiveUniform", "ii", R::active, has_entry<glGetActiveUniform>, get_active_uniform},
    {"_getAttribLocation", "glGetAttribLocation", "is", R::number, has_entry<glGetAttribLocation>, [](A a) { return push_number(a.state(), glGetAttribLocation(a.u(0), a.text(1))); }},
    {"_getUniformLocation", "glGetUniformLocation", "is", R::number, has_entry<glGetUniformLocation>, [](A a) { return push_number(a.state(), glGetUniformLocation(a.u(0), a.text(1))); }},
    {"_getUniform", "glGetUniformfv", "ii", R::table, has_entry<glGetUniformfv>, get_uniform},
    // Uniforms
    {"uniform1f", "glUniform1f", "if", R::none, has_entry<glUniform1f>, [](A a) { glUniform1f(a.i(0), a.f(1)); return none(); }},
    {"uniform2f", "glUniform2f", "iff", R::none, has_entry<glUniform2f>, [](A a) { glUniform2f(a.i(0), a.f(1), a.f(2)); return none(); }},
    {"uniform3f", "glUniform3f", "ifff", R::none, has_entry<glUniform3f>, [](A a) { glUniform3f(a.i(0), a.f(1), a.f(2), a.f(3)); return none(); }},
    {"uniform4f", "glUniform4f", "iffff", R::none, has_entry<glUniform4f>, [](A a) { glUniform4f(a.i(0), a.f(1), a.f(2), a.f(3), a.f(4)); return none(); }},
    {"uniform1i", "glUniform1i", "ii", R::none, has_entry<glUniform1i>, [](A a) { glUniform1i(a.i(0), a.i(1)); return none(); }},
    {"uniform2i", "glUniform2i", "iii", R::none, has_entry<glUniform2i>, [](A a) { glUniform2i(a.i(0), a.i(1), a.i(2)); return none(); }},
    {"uniform3i", "glUniform3i", "iiii", R::none, has_entry<glUniform3i>, [](A a) { glUniform3i(a.i(0), a.i(1), a.i(2), a.i(3)); return none(); }},
    {"uniform4i", "glUniform4i", "iiiii", R::none, has_entry<glUniform4i>, [](A a) { glUniform4i(a.i(0), a.i(1), a.i(2), a.i(3), a.i(4)); return none(); }},
    {"uniform1fv", "glUniform1fv", "iiit", R::none, has_entry<glUniform1fv>, uniform_fv<1, glUniform1fv>},
    {"uniform2fv", "glUniform2fv", "iiit", R::none, has_entry<glUniform2fv>, uniform_fv<2, glUniform2fv>},
    {"uniform3fv", "glUniform3fv", "iiit", R::none, has_entry<glUniform3fv>, uniform_fv<3, glUniform3fv>},
    {"uniform4fv", "glUniform4fv", "iiit", R::none, has_entry<glUniform4fv>, uniform_fv<4, glUniform4fv>},
    {"uniform1iv", "glUniform1iv", "iiit", R::none, has_entry<glUniform1iv>, uniform_iv<1, glUniform1iv>},
    {"uniform2iv", "glUniform2iv", "iiit", R::none, has_entry<glUniform2iv>, uniform_iv<2, glUniform2iv>},
    {"uniform3iv", "glUniform3iv", "iiit", R::none, has_entry<glUniform3iv>, uniform_iv<3, glUniform3iv>},
    {"uniform4iv", "glUniform4iv", "iiit", R::none, has_entry<glUniform4iv>, uniform_iv<4, glUniform4iv>},
    {"uniformMatrix2fv", "glUniformMatrix2fv", "ibit", R::none, has_entry<glUniformMatrix2fv>, [](A a) { return uniform_matrix<4, glUniformMatrix2fv>(a, a.b8(1)); }},
    {"uniformMatrix3fv", "glUniformMatrix3fv", "ibit", R::none, has_entry<glUniformMatrix3fv>, [](A a) { return uniform_matrix<9, glUniformMatrix3fv>(a, a.b8(1)); }},
    {"uniformMatrix4fv", "glUniformMatrix4fv", "iBit", R::none, has_entry<glUniformMatrix4fv>, [](A a) { return uniform_matrix<16, glUniformMatrix4fv>(a, lua_toboolean(a.state(), a.position(1)) ? GL_TRUE : GL_FALSE); }},
    // Vertex attributes
    {"enableVertexAttribArray", "glEnableVertexAttribArray", "i", R::none, has_entry<glEnableVertexAttribArray>, [](A a) { glEnableVertexAttribArray(a.u(0)); return none(); }},
    {"disableVertexAttribArray", "glDisableVertexAttribArray", "i", R::none, has_entry<glDisableVertexAttribArray>, [](A a) { glDisableVertexAttribArray(a.u(0)); return none(); }},
    {"vertexAttrib1f", "glVertexAttrib1f", "if", R::none, has_entry<glVertexAttrib1f>, [](A a) { glVertexAttrib1f(a.u(0), a.f(1)); return none(); }},
    {"vertexAttrib2f", "glVertexAttrib2f", "iff", R::none, has_entry<glVertexAttrib2f>, [](A a) { glVertexAttrib2f(a.u(0), a.f(1), a.f(2)); return none(); }},
    {"vertexAttrib3f", "glVertexAttrib3f", "ifff", R::none, has_entry<glVertexAttrib3f>, [](A a) { glVertexAttrib3f(a.u(0), a.f(1), a.f(2), a.f(3)); return none(); }},
    {"vertexAttrib4f", "glVertexAttrib4f", "iffff", R::none, has_entry<glVertexAttrib4f>, [](A a) { glVertexAttrib4f(a.u(0), a.f(1), a.f(2), a.f(3), a.f(4)); return none(); }},
    {"vertexAttrib1fv", "glVertexAttrib1fv", "iit", R::none, has_entry<glVertexAttrib1fv>, vertex_attrib_fv<1, glVertexAttrib1fv>},
    {"vertexAttrib2fv", "glVertexAttrib2fv", "iit", R::none, has_entry<glVertexAttrib2fv>, vertex_attrib_fv<2, glVertexAttrib2fv>},
    {"vertexAttrib3fv", "glVertexAttrib3fv", "iit", R::none, has_entry<glVertexAttrib3fv>, vertex_attrib_fv<3, glVertexAttrib3fv>},
    {"vertexAttrib4fv", "glVertexAttrib4fv", "iit", R::none, has_entry<glVertexAttrib4fv>, vertex_attrib_fv<4, glVertexAttrib4fv>},
    {"vertexAttribPointer", "glVertexAttribPointer", "iiiBii", R::none, has_entry<glVertexAttribPointer>, vertex_attrib_pointer},
};
// Has to stand in this file, after the array: the header declares kRows without a size, so sizeof
// works only where the rows are listed. A new row is counted without a change here.
extern const int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

}  // namespace gl_module
