#pragma once

#include <cstddef>

#include "engine/base/Types.h"
#include "engine/base/V3F_C4B_T2F.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

class GLProgram;

// Four vertices: bottom left, bottom right, top left, top right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F bl;
    V3F_C4B_T2F br;
    V3F_C4B_T2F tl;
    V3F_C4B_T2F tr;
};

// Textured quads in node coordinates. Consecutive quad commands of one
// texture, program and blend function are drawn together.
class QuadCommand : public RenderCommand {
public:
    QuadCommand() : RenderCommand(Type::QUADS) {}

    void init(float globalZOrder, unsigned int texture, GLProgram* program, const BlendFunc& blendFunc,
              const V3F_C4B_T2F_Quad* quads, std::size_t count, const Mat4& modelView) {
        _globalOrder = globalZOrder;
        _texture = texture;
        _program = program;
        _blendFunc = blendFunc;
        _quads = quads;
        _count = count;
        _modelView = modelView;
    }

    unsigned int getTexture() const { return _texture; }
    GLProgram* getProgram() const { return _program; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    std::size_t getQuadCount() const { return _count; }
    const Mat4& getModelView() const { return _modelView; }

private:
    unsigned int _texture = 0;
    GLProgram* _program = nullptr;
    BlendFunc _blendFunc{1, 0};
    const V3F_C4B_T2F_Quad* _quads = nullptr;
    std::size_t _count = 0;
    Mat4 _modelView;
};

}  // namespace engine
