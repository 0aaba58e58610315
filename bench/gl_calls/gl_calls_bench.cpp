// A Lua loop calling gl.uniform4f on a program's vec4 uniform, against the
// same loop calling a bare C function that reads the five numbers and calls
// glUniform4f. Run under a display (xvfb-run -a).
#include <GL/glew.h>

#include <cstdio>

#include <lua.hpp>

#include "bench/common/harness.h"
#include "engine/core/Director.h"
#include "engine/platform/GLViewImpl.h"
#include "manual/lua_engine.h"

namespace {

// Takes the location at stack index 1 and the four components at 2 to 5. The arguments are not
// checked: lua_tonumber turns anything that is not a number into 0.
int bare_uniform4f(lua_State* L) {
    glUniform4f(static_cast<GLint>(lua_tonumber(L, 1)), static_cast<GLfloat>(lua_tonumber(L, 2)),
                static_cast<GLfloat>(lua_tonumber(L, 3)), static_cast<GLfloat>(lua_tonumber(L, 4)),
                static_cast<GLfloat>(lua_tonumber(L, 5)));
    return 0;
}

// Run once as a chunk, it leaves the program in use and returns the two loops, the engine's
// binding first. The vertex shader has to read u_tint, since a linker may drop an unused uniform,
// whose location would then be -1 and trip the assert. The loops keep the location as an upvalue,
// so only the calls are repeated.
constexpr char kSetup[] = R"(
local function shader(kind, source)
  local s = gl._createShader(kind)
  gl._shaderSource(s, source)
  gl._compileShader(s)
  return s
end
local p = gl._createProgram()
gl._attachShader(p, shader(35633, "uniform vec4 u_tint; void main() { gl_Position = u_tint; }"))
gl._attachShader(p, shader(35632, "void main() { gl_FragColor = vec4(1.0); }"))
gl._linkProgram(p)
gl._useProgram(p)
local l = gl._getUniformLocation(p, "u_tint")
assert(l >= 0, "no uniform location")
local uniform4f = gl.uniform4f
return function(n) for i = 1, n do uniform4f(l, 0.5, 0.25, 0.125, i) end end,
       function(n) for i = 1, n do bare_uniform4f(l, 0.5, 0.25, 0.125, i) end end
)";

// Runs the loop function held in the registry under `ref` for n calls.
void run(lua_State* L, int ref, long n) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, static_cast<lua_Number>(n));
    // The call consumes the function and its argument and asks for no results; a failure leaves
    // one message, which is printed and popped. Either way the stack ends at the height it had
    // before.
    if (lua_pcall(L, 1, 0, 0)) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        lua_pop(L, 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::GLViewImpl* view = engine::GLViewImpl::createWithRect("bench-gl-calls", engine::Rect(0, 0, 64, 64));
    if (!view) {
        std::fprintf(stderr, "no window under this display\n");
        return 1;
    }
    // The window comes before the Lua setup because compiling shaders needs a current GL context.
    engine::Director::getInstance()->setOpenGLView(view);
    engine::LuaEngine* facade = engine::LuaEngine::getInstance();
    lua_State* L = facade->getStack()->getState();
    lua_settop(L, 0);
    // Has to be a global before the second loop runs, as that loop looks it up by name.
    lua_register(L, "bare_uniform4f", bare_uniform4f);
    if (luaL_dostring(L, kSetup)) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        return 1;
    }
    // luaL_ref pops the top value, and the chunk's second result, the bare loop, is on top.
    // Swapping these two lines would swap the contenders and invert the ratio.
    const int peer = luaL_ref(L, LUA_REGISTRYINDEX);
    const int ours = luaL_ref(L, LUA_REGISTRYINDEX);

    bench::compare("gl_uniform4f", [&](long n) { run(L, ours, n); }, [&](long n) { run(L, peer, n); },
                   bench::timing_from(argc, argv));

    // GL keeps an error flag until it is read, so this one query after the timing also notices an
    // error raised during setup or in an early round, and the exit status reports it.
    const bool clean = glGetError() == GL_NO_ERROR;
    engine::Director::resetInstance();
    delete facade;
    return clean ? 0 : 1;
}
