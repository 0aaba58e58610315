/*
 * Lets Lua set the four parameters of a cc.Texture2D as plain numbers.
 */
#include "engine/renderer/Texture2D.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/scalar_conversions.h"

using namespace engine;

namespace {

// The text names no function: the name given to it is empty.
constexpr char kTexParametersCountText[] =
    "%s'setTexParameters' function of Texture2D wrong number of arguments: %d, was expecting %d\n";

int set_tex_parameters(lua_State* L, binding::Checks& check) {
    Texture2D* texture = check.self<Texture2D>("cc.Texture2D", "cc.Texture2D:setTexParameters");
    check.count("", 4, kTexParametersCountText);
    // Reads one argument as an unsigned 32-bit value; something that is not a number counts as 0.
    // Indices 2 to 5 follow self and fill the engine's structure in call order.
    auto at = [L](int index) { return truncate_to_uint32(tolua_tonumber(L, index, 0)); };
    texture->setTexParameters({at(2), at(3), at(4), at(5)});
    return 0;
}

}  // namespace

void register_texture2d_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Texture2D", {{"setTexParameters", binding::bound<set_tex_parameters>}});
}
