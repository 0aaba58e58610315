#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/Uniform.h"
#include "engine/renderer/VertexAttrib.h"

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
    // Positions only, every vertex the colour of the uniform u_color.
    static const char* const SHADER_NAME_POSITION_U_COLOR;

    // Null when no context is current or the sources do not compile and link
    // (the log says why).
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    GLProgram() = default;
    ~GLProgram() override;

    // Reads both shader files through FileUtils, compiles and links them;
    // false (the log names the file and says why) leaves no program.
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    unsigned int getProgram() const { return _program; }
    // Makes the program current and gives it the projection.
    void use(const Mat4& projection);

    // The active uniforms and attributes of the linked program, by name (an
    // array by its name without "[0]"); null when there is none of that name.
    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);

    // Each makes the program current and sets the uniform at `location`;
    // nothing without a context or a program.
    void setUniformLocationWith1f(int location, float f1);
    void setUniformLocationWith2f(int location, float f1, float f2);
    void setUniformLocationWith3f(int location, float f1, float f2, float f3);
    void setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4);
    void setUniformLocationWith2iv(int location, const int* ints, unsigned int count);
    void setUniformLocationWith3iv(int location, const int* ints, unsigned int count);
    void setUniformLocationWith4iv(int location, const int* ints, unsigned int count);
    void setUniformLocationWithMatrix2fv(int location, const float* matrices, unsigned int count);
    void setUniformLocationWithMatrix3fv(int location, const float* matrices, unsigned int count);
    void setUniformLocationWithMatrix4fv(int location, const float* matrices, unsigned int count);

private:
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource, const std::string& vertexName = "",
                            const std::string& fragmentName = "");
    void recordActiveVariables();
    // Whether a setter may call GL; makes the program current when it may.
    bool useForSetter();

    unsigned int _program = 0;
    int _matrixLocation = -1;
    std::unordered_map<std::string, Uniform> _uniforms;
    std::unordered_map<std::string, VertexAttrib> _attributes;
};

}  // namespace engine
