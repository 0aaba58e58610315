// The "gl" queries that first ask GL for a length or a count, then read into
// a buffer of that size. Every buffer is Lua's (zeroed_buffer), and GL's texts
// come back with the length GL wrote, without their terminator. A name GL
// rejects leaves the length 0: the empty text, an empty table.
#include <GL/glew.h>

#include <cstdio>
#include <cstring>

#include "manual/gl/gl_function_table.h"

namespace gl_module {

namespace {

using A = const Args&;

// The value starts at 0 because GL leaves it untouched on an error; callers take 0 as nothing to
// read.
GLint program_value(GLuint program, GLenum name) {
    GLint value = 0;
    glGetProgramiv(program, name, &value);
    return value;
}

GLint shader_value(GLuint shader, GLenum name) {
    GLint value = 0;
    glGetShaderiv(shader, name, &value);
    return value;
}

using TextRead = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Shared by the log and source queries: the caller supplies the length GL reported, terminator
// included, and the matching read function. Returning 1 hands Lua only the topmost value, the
// text.
int push_text(lua_State* L, GLuint name, GLint length, TextRead read) {
    if (length <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    auto* text = reinterpret_cast<GLchar*>(zeroed_buffer(L, static_cast<uint64_t>(length)));
    GLsizei written = 0;
    read(name, length, &written, text);
    // GL's written count leaves out the terminator, so a reported length of 12 gives at most 11
    // characters. A count outside 1 to length - 1 yields the empty text.
    lua_pushlstring(L, text, written > 0 && written < length ? static_cast<size_t>(written) : 0);
    return 1;
}

using ActiveRead = void (*)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*);

// Gives the script three results in this order: element count, type, name. The attribute and
// uniform queries differ only in the length they ask for and the read they pass.
int push_active(A a, GLenum maxLength, ActiveRead read) {
    lua_State* L = a.state();
    const GLuint program = a.u(0);
    const GLint length = program_value(program, maxLength);
    // At least one byte, so the read still has a valid buffer when the program reports no active
    // names.
    const GLsizei size = length > 0 ? length : 1;
    auto* name = reinterpret_cast<GLchar*>(zeroed_buffer(L, static_cast<uint64_t>(size)));
    // This -1 and the all-ones type below are what the script receives when GL rejects the program
    // or index, since GL then writes neither.
    GLint count = -1;
    GLenum type = 0xFFFFFFFFu;
    GLsizei written = 0;
    read(program, a.u(1), size, &written, &count, &type, name);
    lua_pushnumber(L, count);
    lua_pushnumber(L, type);
    lua_pushlstring(L, name, written > 0 && written < size ? static_cast<size_t>(written) : 0);
    return 3;
}

// The values of a type _getUniform reads: their count, and whether they are floats.
struct UniformValues {
    int count;
    bool floats;
};

// Matrices count their single elements, so GL_FLOAT_MAT3 gives 9. A type not listed gives 0, which
// get_uniform turns into a Lua error.
UniformValues values_of(GLenum type) {
    switch (type) {
    case GL_FLOAT: return {1, true};
    case GL_FLOAT_VEC2: return {2, true};
    case GL_FLOAT_VEC3: return {3, true};
    case GL_FLOAT_VEC4: return {4, true};
    case GL_FLOAT_MAT2: return {4, true};
    case GL_FLOAT_MAT3: return {9, true};
    case GL_FLOAT_MAT4: return {16, true};
    case GL_INT: return {1, false};
    case GL_INT_VEC2: return {2, false};
    case GL_INT_VEC3: return {3, false};
    case GL_INT_VEC4: return {4, false};
    default: return {0, false};
    }
}

// The type of the active uniform at `location`: GL numbers active uniforms and
// locations apart (an array takes one index and a location per element), so
// each uniform's location and those of its elements name[k] are compared.
// 0 when none is there.
GLenum type_at_location(lua_State* L, GLuint program, GLint location) {
    const GLint longest = program_value(program, GL_ACTIVE_UNIFORM_MAX_LENGTH);
    // Room for an element's name: the base name, '[', up to ten digits, ']'.
    const GLsizei size = (longest > 0 ? longest : 1) + 16;
    auto* name = reinterpret_cast<GLchar*>(zeroed_buffer(L, static_cast<uint64_t>(size)));
    const GLint uniforms = program_value(program, GL_ACTIVE_UNIFORMS);
    for (GLint i = 0; i < uniforms; ++i) {
        GLint elements = 0;
        GLenum type = 0;
        GLsizei written = 0;
        // GL is told the longest name, not the full buffer size, so the extra 16 bytes stay free
        // for an element suffix.
        glGetActiveUniform(program, static_cast<GLuint>(i), longest, &written, &elements, &type, name);
        if (written <= 0) continue;
        name[written] = '\0';
        // Active uniforms without a location report -1. The caller passes only locations from 0
        // up, so these cannot match by accident.
        if (glGetUniformLocation(program, name) == location) return type;
        if (elements <= 1) continue;
        char* bracket = std::strchr(name, '[');
        const size_t base = bracket ? static_cast<size_t>(bracket - name) : static_cast<size_t>(written);
        // Starts at 1 because the name GL reported has already been tested for element 0.
        for (GLint k = 1; k < elements; ++k) {
            std::snprintf(name + base, static_cast<size_t>(size) - base, "[%d]", k);
            if (glGetUniformLocation(program, name) == location) return type;
        }
    }
    return 0;
}

// Plain functions that fit TextRead. GLEW's names are macros over function pointers loaded at run
// time, so each wrapper reads its pointer at the moment of the call.
void read_shader_info_log(GLuint n, GLsizei l, GLsizei* w, GLchar* t) { glGetShaderInfoLog(n, l, w, t); }
void read_shader_source(GLuint n, GLsizei l, GLsizei* w, GLchar* t) { glGetShaderSource(n, l, w, t); }
void read_program_info_log(GLuint n, GLsizei l, GLsizei* w, GLchar* t) { glGetProgramInfoLog(n, l, w, t); }
void read_active_attrib(GLuint p, GLuint i, GLsizei l, GLsizei* w, GLint* s, GLenum* t, GLchar* n) {
    glGetActiveAttrib(p, i, l, w, s, t, n);
}
void read_active_uniform(GLuint p, GLuint i, GLsizei l, GLsizei* w, GLint* s, GLenum* t, GLchar* n) {
    glGetActiveUniform(p, i, l, w, s, t, n);
}

}  // namespace

// Length and text must come from the same kind of object: GL_INFO_LOG_LENGTH is asked of shaders
// here and of programs in get_program_info_log.
int get_shader_info_log(A a) {
    return push_text(a.state(), a.u(0), shader_value(a.u(0), GL_INFO_LOG_LENGTH), read_shader_info_log);
}

int get_shader_source(A a) {
    return push_text(a.state(), a.u(0), shader_value(a.u(0), GL_SHADER_SOURCE_LENGTH), read_shader_source);
}

int get_program_info_log(A a) {
    return push_text(a.state(), a.u(0), program_value(a.u(0), GL_INFO_LOG_LENGTH), read_program_info_log);
}

int get_attached_shaders(A a) {
    lua_State* L = a.state();
    const GLint count = program_value(a.u(0), GL_ATTACHED_SHADERS);
    const GLsizei n = count > 0 ? count : 0;
    auto* names = reinterpret_cast<GLuint*>(zeroed_buffer(L, static_cast<uint64_t>(n) * sizeof(GLuint)));
    // Skipped for a count of 0, leaving an empty table. The null argument means GL does not report
    // how many names it wrote; the count asked above sizes the table.
    if (n) glGetAttachedShaders(a.u(0), n, nullptr, names);
    lua_createtable(L, n, 0);
    for (GLsizei k = 0; k < n; ++k) {
        lua_pushnumber(L, names[k]);
        lua_rawseti(L, -2, k + 1);
    }
    return 1;
}

int get_active_attrib(A a) { return push_active(a, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, read_active_attrib); }

int get_active_uniform(A a) { return push_active(a, GL_ACTIVE_UNIFORM_MAX_LENGTH, read_active_uniform); }

// Finds the uniform's type first, because the type decides both how many values to read and
// whether to use the float or the integer call.
int get_uniform(A a) {
    lua_State* L = a.state();
    const GLuint program = a.u(0);
    const GLint location = a.i(1);
    // A negative location skips the search and passes type 0, which has no values and so ends in
    // the error below.
    const UniformValues values = values_of(location >= 0 ? type_at_location(L, program, location) : 0);
    // luaL_error does not return, so the code after it can rely on a count above 0.
    if (!values.count) luaL_error(L, "error in function 'glGetUniformfv'.");
    lua_createtable(L, values.count, 0);
    if (values.floats) {
        // Sixteen floats hold the largest float case in values_of, GL_FLOAT_MAT4. A larger type
        // added there needs a larger array here.
        GLfloat read[16] = {};
        glGetUniformfv(program, location, read);
        for (int k = 0; k < values.count; ++k) {
            lua_pushnumber(L, read[k]);
            lua_rawseti(L, -2, k + 1);
        }
    } else {
        // Four integers hold GL_INT_VEC4, the largest integer case.
        GLint read[4] = {};
        glGetUniformiv(program, location, read);
        for (int k = 0; k < values.count; ++k) {
            lua_pushnumber(L, read[k]);
            lua_rawseti(L, -2, k + 1);
        }
    }
    return 1;
}

// True as soon as one enabled vertex attribute has no buffer bound, which means its pointer refers
// to client memory. Disabled attributes are passed over, whatever their binding.
bool client_array_enabled() {
    // If the query fails the count stays 0, the loop does not run and the answer is false.
    GLint count = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    for (GLint i = 0; i < count; ++i) {
        GLint enabled = 0, buffer = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (!enabled) continue;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (!buffer) return true;
    }
    return false;
}

}  // namespace gl_module
