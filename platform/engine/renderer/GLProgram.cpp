/*
 * Compiles and links a vertex and a fragment shader, then copies the program's active attributes
 * and uniforms into maps, so lookups by name need no GL call. Both ways of making a program meet
 * in initWithByteArrays(), which runs compile() twice, links and ends with
 * recordActiveVariables(). A compile or link failure is logged, its GL objects are deleted and
 * _program stays 0. Programs become current through the state cache, in use() for drawing and in
 * useForSetter() for the uniform setters.
 */
#include "engine/renderer/GLProgram.h"

#include <GL/glew.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

// GLProgramCache stores its built-in programs under these texts and compares them by content, not
// by address.
const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
const char* const GLProgram::SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";

namespace {

// Shaders and programs have separate query functions in GL, so `shader` must match the kind of
// `name`. The length GL reports counts the closing NUL but `written` does not: for the log "abc"
// they are 4 and 3, and the string gets 3 characters.
std::string info_log(GLuint name, bool shader) {
    GLint length = 0;
    if (shader)
        glGetShaderiv(name, GL_INFO_LOG_LENGTH, &length);
    else
        glGetProgramiv(name, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return "";
    std::vector<char> text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (shader)
        glGetShaderInfoLog(name, length, &written, text.data());
    else
        glGetProgramInfoLog(name, length, &written, text.data());
    return std::string(text.data(), static_cast<size_t>(written > 0 ? written : 0));
}

// `source` names where the text came from, so the log says which file failed.
GLuint compile(GLenum kind, const char* text, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    // The null length array tells GL that the text ends at its NUL.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The log belongs to the shader, so it is read before the shader is deleted.
    log("a shader did not compile%s%s: %s", source.empty() ? "" : " from ", source.c_str(),
        info_log(shader, true).c_str());
    glDeleteShader(shader);
    // GL never names a shader 0, so the caller can take 0 as failure.
    return 0;
}

// An array's active name ends in "[0]"; scripts ask for it without.
std::string without_first_element(std::string name) {
    // "u_bones[0]" becomes "u_bones". A name such as "u_lights[0].color" stays whole because only
    // the end is compared.
    const std::string suffix = "[0]";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

}  // namespace

// The program returned is autoreleased: a caller that keeps it must retain it. On failure nobody
// else holds it yet, so it is deleted directly.
GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string vertex = files->getStringFromFile(vertexFile);
    const std::string fragment = files->getStringFromFile(fragmentFile);
    // The file names go along only for the log. The two strings own the text and live until this
    // call returns.
    return initWithByteArrays(vertex.c_str(), fragment.c_str(), vertexFile, fragmentFile);
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                   const std::string& vertexName, const std::string& fragmentName) {
    // GLEW makes glCreateProgram a function pointer, null until loaded; testing it avoids a call
    // through null. This return logs nothing.
    if (!GL::isContextCurrent() || !glCreateProgram) return false;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, vertexName);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, fragmentName);
    // Both shaders are compiled before either is checked, so one run logs the errors of both.
    // Whichever did compile is released here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // Locations bound by name take effect at the next link, so these calls must precede
    // glLinkProgram. They let one vertex layout feed different programs.
    glBindAttribLocation(_program, GL::VERTEX_ATTRIB_POSITION, "a_position");
    glBindAttribLocation(_program, GL::VERTEX_ATTRIB_COLOR, "a_color");
    glBindAttribLocation(_program, GL::VERTEX_ATTRIB_TEX_COORD, "a_texCoord");
    glLinkProgram(_program);
    // An attached shader is only marked for deletion and goes when the program does, so this is
    // right whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("a program did not link%s%s%s%s: %s", vertexName.empty() ? "" : " from ", vertexName.c_str(),
            fragmentName.empty() ? "" : " and ", fragmentName.c_str(), info_log(_program, false).c_str());
        // Comes after the log is read, since the log goes with the program. The 0 keeps the
        // destructor from deleting the name again and makes the setters do nothing.
        GL::deleteProgram(_program);
        _program = 0;
        return false;
    }
    // -1 when the shaders do not use the matrix; use() then skips the upload.
    _matrixLocation = glGetUniformLocation(_program, "u_MVPMatrix");
    const GLint sampler = glGetUniformLocation(_program, "u_texture");
    // Points the sampler at texture unit 0, the one GL::bindTexture2D fills. The value is stored
    // in the program, so once is enough, but glUniform1i needs the program current first.
    if (sampler >= 0) {
        GL::useProgram(_program);
        glUniform1i(sampler, 0);
    }
    recordActiveVariables();
    return true;
}

// Runs once, after a successful link; the maps are not refilled later.
void GLProgram::recordActiveVariables() {
    GLint longest = 0, count = 0;
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTES, &count);
    // The longest name includes its NUL; at least one byte is kept so GL gets a real buffer when
    // there are no attributes.
    std::vector<char> name(static_cast<size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei written = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(_program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &written, &size, &type,
                          name.data());
        VertexAttrib attribute;
        attribute.name.assign(name.data(), static_cast<size_t>(written > 0 ? written : 0));
        // i is only a place in GL's list of active attributes and may differ from the location,
        // which has to be asked for by name.
        attribute.index = static_cast<unsigned int>(glGetAttribLocation(_program, attribute.name.c_str()));
        // Counted in units of `type`: a single vec4 has size 1 and type GL_FLOAT_VEC4.
        attribute.size = size;
        attribute.type = type;
        _attributes[attribute.name] = attribute;
    }
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    name.assign(static_cast<size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei written = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &written, &size, &type,
                           name.data());
        const std::string active(name.data(), static_cast<size_t>(written > 0 ? written : 0));
        Uniform uniform;
        // Asked with the name exactly as GL gave it; for an array this is the location of its
        // first element.
        uniform.location = glGetUniformLocation(_program, active.c_str());
        // Built-in state GL exposes as uniforms has no location scripts can set.
        if (uniform.location < 0) continue;
        uniform.name = without_first_element(active);
        uniform.size = size;
        uniform.type = type;
        _uniforms[uniform.name] = uniform;
    }
}

GLProgram::~GLProgram() {
    // Deleting through GL:: also makes the state cache forget the program, so that a new one given
    // the same number is not taken for current.
    if (_program) GL::deleteProgram(_program);
}

void GLProgram::use(const Mat4& projection) {
    GL::useProgram(_program);
    // GL_FALSE hands the matrix over as it lies in memory, which GL reads column by column.
    if (_matrixLocation >= 0) glUniformMatrix4fv(_matrixLocation, 1, GL_FALSE, projection.m);
}

// The pointer leads into the program's own map and is good only as long as the program lives.
Uniform* GLProgram::getUniform(const std::string& name) {
    auto found = _uniforms.find(name);
    return found == _uniforms.end() ? nullptr : &found->second;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) {
    auto found = _attributes.find(name);
    return found == _attributes.end() ? nullptr : &found->second;
}

// The program stays current after the setter returns. Going through the cache, a run of setters on
// one program switches only once.
bool GLProgram::useForSetter() {
    if (!GL::isContextCurrent() || !_program) return false;
    GL::useProgram(_program);
    return true;
}

// GL ignores location -1, so setting a uniform the program lacks has no effect.
void GLProgram::setUniformLocationWith1f(int location, float f1) {
    if (useForSetter()) glUniform1f(location, f1);
}

void GLProgram::setUniformLocationWith2f(int location, float f1, float f2) {
    if (useForSetter()) glUniform2f(location, f1, f2);
}

void GLProgram::setUniformLocationWith3f(int location, float f1, float f2, float f3) {
    if (useForSetter()) glUniform3f(location, f1, f2, f3);
}

void GLProgram::setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4) {
    if (useForSetter()) glUniform4f(location, f1, f2, f3, f4);
}

// `count` is the number of vectors, not of ints: a count of 3 reads 6 ints here, 9 in the 3iv form
// and 12 in the 4iv form.
void GLProgram::setUniformLocationWith2iv(int location, const int* ints, unsigned int count) {
    if (useForSetter()) glUniform2iv(location, static_cast<GLsizei>(count), ints);
}

void GLProgram::setUniformLocationWith3iv(int location, const int* ints, unsigned int count) {
    if (useForSetter()) glUniform3iv(location, static_cast<GLsizei>(count), ints);
}

void GLProgram::setUniformLocationWith4iv(int location, const int* ints, unsigned int count) {
    if (useForSetter()) glUniform4iv(location, static_cast<GLsizei>(count), ints);
}

// `count` is the number of matrices, so 4 floats are read for each here, 9 for each 3x3 and 16 for
// each 4x4, column by column.
void GLProgram::setUniformLocationWithMatrix2fv(int location, const float* matrices, unsigned int count) {
    if (useForSetter()) glUniformMatrix2fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
}

void GLProgram::setUniformLocationWithMatrix3fv(int location, const float* matrices, unsigned int count) {
    if (useForSetter()) glUniformMatrix3fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrices, unsigned int count) {
    if (useForSetter()) glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
}

}  // namespace engine
