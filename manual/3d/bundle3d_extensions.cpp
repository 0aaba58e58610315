// cc.Bundle3D:getTrianglesList: every triangle vertex of a model file.
#include <string>

#include <lua.hpp>

#include "engine/3d/Bundle3D.h"
#include "manual/3d/3d_extensions.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"

using binding::bound;
using binding::Checks;

namespace {

// Index 1 is the receiver, so the path is read from index 2. A path that cannot be read ends in
// fail, before the engine is asked.
int getTrianglesList(lua_State* L, Checks& check) {
    check.count("cc.Bundle3D:getTrianglesList", 1, binding::kCountTextBlankAfterNewline);
    std::string path;
    if (!read_std_string(L, 2, &path))
        check.fail("invalid arguments in function 'lua_engine_3d_Bundle3D_getTrianglesList'");
    push_vec3_vector(L, engine::Bundle3D::getTrianglesList(path));
    return 1;
}

}  // namespace

// Belongs after the generated bindings, which declare the class extended here.
void register_bundle3d_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Bundle3D", {{"getTrianglesList", bound<getTrianglesList>}});
}
