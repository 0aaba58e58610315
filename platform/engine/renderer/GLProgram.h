#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"

namespace engine {

// A linked GL program whose vertex attributes sit at GL's fixed locations
// (a_position, a_color, a_texCoord) and whose vertices arrive in world
// coordinates: its one matrix, u_MVPMatrix, is the projection. Made only
// while a context is current.
class GLProgram : public Ref {
public:
    // The built-in programs of GLProgramCache.
    static const char* const SHADER_NAME_POSITION_COLOR;
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* const SHADER_NAME_POSITION_TEXTURE_A8_COLOR;

    // Null when no context is current or the sources do not compile and link
    // (the log says why).
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;

    unsigned int getProgram() const { return _program; }
    // Makes the program current and gives it the projection.
    void use(const Mat4& projection);

private:
    GLProgram() = default;
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);

    unsigned int _program = 0;
    int _matrixLocation = -1;
};

}  // namespace engine
