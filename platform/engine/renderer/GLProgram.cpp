#include "engine/renderer/GLProgram.h"

#include <GL/glew.h>

#include "engine/base/Log.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";

namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text - 1, nullptr, text);
    log("a shader did not compile: %s", text);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!GL::isContextCurrent() || !glCreateProgram) return false;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glBindAttribLocation(_program, GL::VERTEX_ATTRIB_POSITION, "a_position");
    glBindAttribLocation(_program, GL::VERTEX_ATTRIB_COLOR, "a_color");
    glBindAttribLocation(_program, GL::VERTEX_ATTRIB_TEX_COORD, "a_texCoord");
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetProgramInfoLog(_program, sizeof text - 1, nullptr, text);
        log("a program did not link: %s", text);
        return false;
    }
    _matrixLocation = glGetUniformLocation(_program, "u_MVPMatrix");
    const GLint sampler = glGetUniformLocation(_program, "u_texture");
    if (sampler >= 0) {
        GL::useProgram(_program);
        glUniform1i(sampler, 0);
    }
    return true;
}

GLProgram::~GLProgram() {
    if (_program) GL::deleteProgram(_program);
}

void GLProgram::use(const Mat4& projection) {
    GL::useProgram(_program);
    if (_matrixLocation >= 0) glUniformMatrix4fv(_matrixLocation, 1, GL_FALSE, projection.m);
}

}  // namespace engine
