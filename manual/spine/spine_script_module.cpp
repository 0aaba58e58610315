/*
 * Sets up the skeleton animation classes for Lua in two passes. The generated bindings run first,
 * then the hand-written functions are added to "sp.SkeletonAnimation", a class the second pass
 * extends without declaring it, so the order of the list matters.
 */
#include "manual/spine/spine_script_module.h"

#include <typeinfo>

#include "manual/binding_kit.h"
#include "manual/lua_type_names.h"
#include "manual/spine/LuaSkeletonAnimation.h"
#include "manual/spine/spine_script_functions.h"
#include "engine/lua_bindings/auto_bindings.h"

using binding::bound;

int register_spine_script_extensions(lua_State* L) {
    if (!L) return 0;
    // setBlendFunc goes in without the bound wrapper because it takes the state alone and has no
    // Checks parameter.
    binding::extend_class(L, "sp.SkeletonAnimation", {
        {"create", bound<spine_script::create>},
        {"registerSpineEventHandler", bound<spine_script::registerSpineEventHandler>},
        {"unregisterSpineEventHandler", bound<spine_script::unregisterSpineEventHandler>},
        {"setBlendFunc", spine_script::setBlendFunc},
        {"addAnimation", bound<spine_script::addAnimation>},
        {"setAnimation", bound<spine_script::setAnimation>},
    });
    // The key is the typeid name, so a native LuaSkeletonAnimation resolves to the script class
    // although the two names differ.
    lua_type_by_cpp_type[typeid(LuaSkeletonAnimation).name()] = "sp.SkeletonAnimation";
    lua_type_by_class_name["SkeletonAnimation"] = "sp.SkeletonAnimation";
    return 0;
}

int register_spine_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_spine_auto_bindings, register_spine_script_extensions});
}
