/*
 * Carries what one untextured draw needs from a node to the renderer. init() fills the fields, and
 * the renderer reads them through the getters when it runs its queue. The primitive type is set at
 * construction and init() leaves it alone, so a refilled command still draws the same kind of
 * primitive.
 */
#pragma once

#include <cstddef>

#include "engine/base/Types.h"
#include "engine/base/V3F_C4B_T2F.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

class GLProgram;

// Coloured triangles (three vertices each) or line segments (two each) in
// node coordinates, drawn untextured.
class PrimitiveCommand : public RenderCommand {
public:
    explicit PrimitiveCommand(Type type) : RenderCommand(type) {}

    void init(float globalZOrder, GLProgram* program, const BlendFunc& blendFunc, const V3F_C4B_T2F* vertices,
              std::size_t count, const Mat4& modelView) {
        _globalOrder = globalZOrder;
        _program = program;
        _blendFunc = blendFunc;
        // Just the pointer is kept, so the vertex array must stay alive and in place until the
        // command has been drawn.
        _vertices = vertices;
        _count = count;
        _modelView = modelView;
    }

    GLProgram* getProgram() const { return _program; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    const V3F_C4B_T2F* getVertices() const { return _vertices; }
    std::size_t getVertexCount() const { return _count; }
    const Mat4& getModelView() const { return _modelView; }

private:
    GLProgram* _program = nullptr;
    BlendFunc _blendFunc{1, 0};
    const V3F_C4B_T2F* _vertices = nullptr;
    std::size_t _count = 0;
    Mat4 _modelView;
};

}  // namespace engine
