// The hand-written function of cc.GLProgramState: a vertex attribute pointer
// given as a numeric offset into the bound buffer.
#include <string>

#include "engine/renderer/GLProgramState.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/view_class_extensions.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

// Reads its six arguments in order and stops at the first that does not fit, so a failed call sets
// no pointer and returns nothing.
int setVertexAttribPointer(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.GLProgramState:setVertexAttribPointer";
    auto* state = check.self<engine::GLProgramState>("cc.GLProgramState", name);
    check.count(name, 6, kCountTextBlankBeforeNewline);
    std::string attribute;
    int size, stride;
    unsigned int type;
    bool normalized;
    long offset;
    if (!read_std_string(L, 2, &attribute) || !read_int32(L, 3, &size) || !read_uint32(L, 4, &type) ||
        !read_boolean(L, 5, &normalized) || !read_int32(L, 6, &stride) || !read_long(L, 7, &offset))
        return 0;
    // The offset travels as a pointer value, as in OpenGL's own attribute calls: where a position
    // of three floats comes first, a colour right after it starts at offset 12.
    state->setVertexAttribPointer(attribute, size, type, normalized, stride, reinterpret_cast<void*>(offset));
    // Only self remains, so a successful call returns the state for chaining.
    lua_settop(L, 1);
    return 1;
}

}  // namespace

void register_gl_program_state_extensions(lua_State* L) {
    binding::extend_class(L, "cc.GLProgramState", {{"setVertexAttribPointer", bound<setVertexAttribPointer>}});
}
