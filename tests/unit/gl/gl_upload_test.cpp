// What the "gl" functions hand GL, read back from GL itself.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <lua.hpp>
#include <tolua++.h>

#include "engine/core/Director.h"
#include "engine/platform/GLViewImpl.h"
#include "manual/gl/gl_bindings.h"

namespace {

// Runs Lua chunks against the "gl" functions in a real context, then asks GL what it received.
// SetUp makes the view first, because GL calls need a current context.
class GLUpload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, std::getenv("DISPLAY")) << "GL tests need a display: run them under xvfb-run -a";
        view = engine::GLViewImpl::createWithRect("gl upload test", engine::Rect(0, 0, 64, 64));
        ASSERT_NE(nullptr, view);
        engine::Director::getInstance()->setOpenGLView(view);
        L = luaL_newstate();
        luaL_openlibs(L);
        tolua_open(L);
        tolua_usertype(L, "cc.Node");
        // The global table is pushed as the table the bindings are registered in; settop then
        // clears whatever is left on the stack.
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        register_gl_bindings(L);
        lua_settop(L, 0);
    }
    void TearDown() override {
        // The state is still null if an assertion stopped SetUp early.
        if (L) lua_close(L);
        engine::Director::resetInstance();
    }

    void run(const char* chunk) {
        // A failed assertion leaves just this helper, so the calling test carries on after the
        // failure is recorded.
        ASSERT_EQ(0, luaL_dostring(L, chunk)) << lua_tostring(L, -1);
    }
    std::vector<float> bufferFloats(GLuint buffer, int count) {
        // Filled with -1 so that floats GL does not deliver cannot pass for uploaded zeros.
        std::vector<float> floats(static_cast<std::size_t>(count), -1.0f);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(float)), floats.data());
        return floats;
    }
    GLuint global(const char* name) {
        lua_getglobal(L, name);
        // A global that is missing or not a number reads as 0.
        const auto value = static_cast<GLuint>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return value;
    }

    engine::GLViewImpl* view = nullptr;
    lua_State* L = nullptr;
};

TEST_F(GLUpload, BufferDataUploadsLengthFloatsWithMissingElementsAsZero) {
    run("buffer = gl._createBuffer(); gl._bindBuffer(34962, buffer); gl.bufferData(34962, 3, {1.5, 2}, 35044)");
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, global("buffer"));
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    // Three floats of 4 bytes: the length argument sets the size, not the two elements in the
    // table.
    EXPECT_EQ(12, size);
    EXPECT_EQ((std::vector<float>{1.5f, 2.0f, 0.0f}), bufferFloats(global("buffer"), 3));
}

TEST_F(GLUpload, BufferSubDataWritesFourBytesAtTheFloatOffset) {
    run("buffer = gl._createBuffer(); gl._bindBuffer(34962, buffer); gl.bufferData(34962, 3, {1, 1, 1}, 35044);"
        "gl.bufferSubData(34962, 2, 1, {7})");
    // The offset 2 counts floats, so the write starts at byte 8 and replaces the third element.
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 7.0f}), bufferFloats(global("buffer"), 3));
}

TEST_F(GLUpload, BlendColorSetsTheFourFractions) {
    run("gl.blendColor(0.5, 0.25, 0.75, 1)");
    GLfloat colour[4] = {};
    glGetFloatv(GL_BLEND_COLOR, colour);
    // These fractions are exact in binary, so plain equality works.
    EXPECT_EQ(0.5f, colour[0]);
    EXPECT_EQ(0.25f, colour[1]);
    EXPECT_EQ(0.75f, colour[2]);
    EXPECT_EQ(1.0f, colour[3]);
}

TEST_F(GLUpload, CompressedUploadsHandGLTheElementsAsBytesZeroFilledToTheImageSize) {
    if (!GLEW_EXT_texture_compression_s3tc) GTEST_SKIP() << "no S3TC here";
    // One 4 x 4 DXT1 block: 8 bytes, of which the table gives two.
    run("texture = gl._createTexture(); gl._bindTexture(3553, texture);"
        "gl.compressedTexImage2D(3553, 0, 33776, 4, 4, 0, 8, 2, {255, 257})");
    ASSERT_EQ(GLenum{GL_NO_ERROR}, glGetError());
    // A filler other than 0 shows that the zeros below came from GL.
    std::vector<unsigned char> block(8, 0xEE);
    glBindTexture(GL_TEXTURE_2D, global("texture"));
    glGetCompressedTexImage(GL_TEXTURE_2D, 0, block.data());
    // Elements are cut to their low byte: 255 stays, 257 becomes 257 - 256 = 1. The six bytes the
    // table lacks are uploaded as 0.
    EXPECT_EQ((std::vector<unsigned char>{255, 1, 0, 0, 0, 0, 0, 0}), block);
}

}  // namespace
