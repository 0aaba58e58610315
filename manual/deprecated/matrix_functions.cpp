/*
 * Exposes the engine's matrix stack to Lua as four small functions. Each one checks its argument
 * types first, then turns Lua numbers into floats, makes a single engine call and returns nothing
 * to the script. The matrices live in the engine and no state is kept here, so nothing pairs a
 * push with its pop: the script has to balance them itself.
 */
#include "manual/deprecated/deprecated_registrations.h"

#include "engine/deprecated/MatrixStackFunctions.h"
#include "manual/binding_kit.h"

using binding::Checks;
using binding::is_number;

namespace {

int push_matrix(lua_State*, Checks& check) {
    check.types("kmGLPushMatrix", {});
    engine::kmGLPushMatrix();
    return 0;
}

int translate(lua_State* L, Checks& check) {
    check.types("kmGLTranslatef", {is_number(), is_number(), is_number()});
    engine::kmGLTranslatef(static_cast<float>(tolua_tonumber(L, 1, 0)), static_cast<float>(tolua_tonumber(L, 2, 0)),
                           static_cast<float>(tolua_tonumber(L, 3, 0)));
    return 0;
}

int pop_matrix(lua_State*, Checks& check) {
    check.types("kmGLPopMatrix", {});
    engine::kmGLPopMatrix();
    return 0;
}

// Entries past the matrix's 16 are ignored; a bad entry raises before anything is loaded.
int load_matrix(lua_State* L, Checks& check) {
    check.types("kmGLLoadMatrix", {binding::is_table()});
    engine::Mat4 matrix;
    const int count = static_cast<int>(lua_objlen(L, 1));
    // Lua arrays start at 1, so entry 1 fills m[0] and entry 16 fills m[15].
    for (int i = 0; i < count && i < 16; ++i) {
        lua_rawgeti(L, 1, i + 1);
        check.type_at("kmGLLoadMatrix", -1, is_number());
        matrix.m[i] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    engine::kmGLLoadMatrix(&matrix);
    return 0;
}

}  // namespace

void register_matrix_functions(lua_State* L) {
    tolua_function(L, "kmGLPushMatrix", binding::bound<push_matrix>);
    tolua_function(L, "kmGLTranslatef", binding::bound<translate>);
    tolua_function(L, "kmGLPopMatrix", binding::bound<pop_matrix>);
    tolua_function(L, "kmGLLoadMatrix", binding::bound<load_matrix>);
}
