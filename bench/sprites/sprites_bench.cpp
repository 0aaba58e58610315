// 2,000 textured sprites of one texture, each moved every frame and drawn by
// the director's frame (visit, renderer, swap), against a bare GL loop that
// moves and draws the same 2,000 quads from one buffer with the same program
// and texture. Run under a display (xvfb-run -a).
#include <GL/glew.h>

#include <cstdio>
#include <vector>

#include "bench/common/harness.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Vertex.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr float kSide = 16;

// Both contenders take their positions from here, so they draw the same motion. Only x depends on
// the frame, moving 3 units each time and wrapping: sprite 100 in frame 5 gives 3715 % 940 + 10 =
// 905 and 1100 % 620 + 10 = 490. Centres stay within 10 to 949 and 10 to 629, inside the 960 by
// 640 view.
Vec2 place(int sprite, long frame) {
    return Vec2(static_cast<float>((sprite * 37 + frame * 3) % 940 + 10), static_cast<float>((sprite * 11) % 620 + 10));
}

// The peer: the quads of the same sprites, moved on the CPU and drawn from one buffer.
class BareLoop {
public:
    // Needs a current GL context and a director whose projection is already set, because the
    // matrix is copied once here and later changes are not picked up.
    BareLoop(Texture2D* texture, GLView* view) : _texture(texture->getName()), _view(view) {
        _program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        _projection = Director::getInstance()->getProjection();
        glGenBuffers(1, &_vertices);
        glGenBuffers(1, &_indices);
        std::vector<GLuint> indices;
        for (GLuint q = 0; q < kSprites; ++q)
            for (GLuint corner : {0u, 1u, 2u, 3u, 2u, 1u}) indices.push_back(q * 4 + corner);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        _quads.resize(kSprites);
    }
    ~BareLoop() {
        glDeleteBuffers(1, &_vertices);
        glDeleteBuffers(1, &_indices);
    }

    // Here n is the number of the frame to draw, not a repetition count as in a bench::Work.
    void frame(long n) {
        const Color4B white(255, 255, 255, 255);
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 p = place(i, n);
            const float x0 = p.x - kSide / 2, y0 = p.y - kSide / 2;
            // The corners are listed in the order the index pattern expects: low y first, left
            // before right. A centre at (100, 50) spans x 92 to 108 and y 42 to 58. The texture's
            // v runs opposite to y, from 1 at the low edge to 0 at the high one.
            _quads[i] = {make_vertex(x0, y0, white, 0, 1), make_vertex(x0 + kSide, y0, white, 1, 1),
                         make_vertex(x0, y0 + kSide, white, 0, 0), make_vertex(x0 + kSide, y0 + kSide, white, 1, 0)};
        }
        const Color4F& clear = Director::getInstance()->getClearColor();
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The director's frames draw in the same context between the rounds, so program, texture,
        // blending and buffers are set again for every frame.
        _program->use(_projection);
        GL::bindTexture2D(_texture);
        GL::blendFunc(BlendFunc::ALPHA_PREMULTIPLIED.src, BlendFunc::ALPHA_PREMULTIPLIED.dst);
        glBindBuffer(GL_ARRAY_BUFFER, _vertices);
        // Replaces the buffer's whole storage with this frame's quads, which lets the driver
        // provide fresh memory instead of waiting for the previous draw to finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.size() * sizeof(V3F_C4B_T2F_Quad)),
                     _quads.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
        // Each pointer call records the array buffer bound at that moment, so the bind above has
        // to come first; the last argument is then a byte offset into that buffer.
        glVertexAttribPointer(GL::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(GL::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
        glVertexAttribPointer(GL::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
        // One draw call for 12000 indices; the null pointer means offset 0 in the bound index
        // buffer.
        glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_INT, nullptr);
        _view->swapBuffers();
    }

private:
    GLuint _texture;
    // Borrowed, like the program below; the destructor frees only the two buffers.
    GLView* _view;
    GLProgram* _program;
    Mat4 _projection;
    GLuint _vertices = 0, _indices = 0;
    std::vector<V3F_C4B_T2F_Quad> _quads;
};

}  // namespace

int main(int argc, char** argv) {
    const bench::Timing timing = bench::timing_from(argc, argv);
    GLViewImpl* view = GLViewImpl::createWithRect("bench-sprites", Rect(0, 0, 960, 640));
    if (!view) {
        std::fprintf(stderr, "bench-sprites needs a display: run it under xvfb-run -a\n");
        return 1;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    // 16 * 16 pixels of 4 bytes, 1024 in all, each 255: an opaque white square.
    const std::vector<unsigned char> white(static_cast<std::size_t>(kSide * kSide * 4), 255);
    auto* texture = new Texture2D();
    texture->initWithData(white.data(), static_cast<int>(kSide), static_cast<int>(kSide),
                          Texture2D::PixelFormat::RGBA8888);

    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    // Runs one director frame ahead of the measurement, so that starting the scene is not timed
    // and BareLoop is built afterwards.
    director->mainLoop(0);
    BareLoop bare(texture, view);

    // The counters carry on across calibration and rounds, so a new round continues the motion
    // instead of starting again at frame 0.
    long ourFrame = 0, bareFrame = 0;
    const bench::Work ours = [&](long n) {
        for (long i = 0; i < n; ++i, ++ourFrame) {
            // Every sprite moves before the frame is drawn, matching the peer, which recomputes
            // all its quads per frame.
            for (int s = 0; s < kSprites; ++s) sprites[s]->setPosition(place(s, ourFrame));
            director->mainLoop(0);
        }
    };
    const bench::Work peer = [&](long n) {
        for (long i = 0; i < n; ++i) bare.frame(bareFrame++);
    };
    const double ratio = bench::compare("sprites", ours, peer, timing);
    texture->release();
    Director::resetInstance();
    return ratio > 0 ? 0 : 1;
}
