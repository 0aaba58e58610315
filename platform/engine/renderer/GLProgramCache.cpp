/*
 * Keeps one shared map from name to program and adds the built-in programs at the first lookup
 * made with a context current. The built-ins share one vertex shader and differ in their fragment
 * shader. Each entry holds one reference, taken in addGLProgram() and given back when the entry is
 * replaced or removed or the cache is destroyed.
 */
#include "engine/renderer/GLProgramCache.h"

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

GLProgramCache* g_cache = nullptr;

// GLProgram looks up the a_ names and u_MVPMatrix by text, so a rename must be made there too.
// Arrays with two floats per position still fit the vec4: GL fills in z = 0 and w = 1.
constexpr char kVertex[] = R"(#version 120
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr char kColorFragment[] = R"(#version 120
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

// The vertex colour multiplies the texel, so opaque white shows the texture unchanged.
constexpr char kTextureColorFragment[] = R"(#version 120
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";

// One colour for every vertex, from the uniform u_color.
constexpr char kUniformColorFragment[] = R"(#version 120
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

// Glyph atlases hold coverage only, in their alpha.
constexpr char kTextureA8ColorFragment[] = R"(#version 120
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_texture, v_texCoord).a); }
)";

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_cache) g_cache = new GLProgramCache();
    return g_cache;
}

void GLProgramCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& entry : _programs) entry.second->release();
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
    // Without a context the flag stays false, so a later lookup tries again.
    if (!_defaultsLoaded && GL::isContextCurrent()) loadDefaultGLPrograms();
    const auto found = _programs.find(name);
    return found == _programs.end() ? nullptr : found->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    // Retained before the old entry is released: adding a program again under its own name could
    // otherwise free it in between.
    if (program) program->retain();
    const auto found = _programs.find(name);
    if (found != _programs.end()) {
        found->second->release();
        _programs.erase(found);
    }
    if (program) _programs[name] = program;
}

void GLProgramCache::loadDefaultGLPrograms() {
    // Set before compiling, so a built-in that fails is not compiled again at each lookup; its
    // name simply gives null.
    _defaultsLoaded = true;
    const struct {
        const char* name;
        const char* fragment;
    } builtIns[] = {
        {GLProgram::SHADER_NAME_POSITION_COLOR, kColorFragment},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, kTextureColorFragment},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, kTextureA8ColorFragment},
        {GLProgram::SHADER_NAME_POSITION_U_COLOR, kUniformColorFragment},
    };
    // New programs come autoreleased; the reference taken by addGLProgram() is what keeps them
    // alive.
    for (const auto& builtIn : builtIns)
        if (GLProgram* program = GLProgram::createWithByteArrays(kVertex, builtIn.fragment))
            addGLProgram(program, builtIn.name);
}

}  // namespace engine
