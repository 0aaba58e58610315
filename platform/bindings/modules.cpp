/*
 * Connects the module tables to the engine's registration entry points. declare_class_names has to
 * run first and fills in the Lua names; after that, each register function hands its module to
 * register_module and returns the result.
 */
#include "platform/bindings/modules.h"

#include "engine/lua_bindings/auto_bindings.h"

namespace bindings {

void declare_class_names() {
    // Holds all fifteen modules that modules.h declares. A module added there but not here would
    // have its classes skipped by this naming pass.
    static const Module* const modules[] = {
        &core_module,      &experimental_module, &physics_module, &simple_audio_module, &ccb_module,
        &studio_module,    &csloader_module,     &ui_module,      &ui_cc_module,        &extension_module,    &spine_module,
        &the_3d_module,    &audio_engine_module, &physics3d_module, &navmesh_module,
    };
    // The class tables are const, but each holds a pointer to a name slot outside itself, and the
    // write goes through that pointer. Running the loop again stores the same names.
    for (const Module* module : modules)
        for (const Class* c : module->classes) *c->luaName = c->luaType;
}

}  // namespace bindings

int register_core_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::core_module); }
int register_experimental_auto_bindings(lua_State* L) {
    return bindings::register_module(L, bindings::experimental_module);
}
int register_physics_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::physics_module); }
int register_simple_audio_auto_bindings(lua_State* L) {
    return bindings::register_module(L, bindings::simple_audio_module);
}
int register_ccb_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::ccb_module); }
int register_studio_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::studio_module); }
int register_csloader_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::csloader_module); }
// One entry point covers two modules. ui_cc_module goes first and its result is dropped, so the
// caller sees only that of ui_module.
int register_ui_auto_bindings(lua_State* L) {
    bindings::register_module(L, bindings::ui_cc_module);
    return bindings::register_module(L, bindings::ui_module);
}
int register_extension_auto_bindings(lua_State* L) {
    return bindings::register_module(L, bindings::extension_module);
}
int register_spine_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::spine_module); }
// A C++ identifier cannot begin with a digit, so the module is the_3d_module.
int register_3d_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::the_3d_module); }
int register_audio_engine_auto_bindings(lua_State* L) {
    return bindings::register_module(L, bindings::audio_engine_module);
}
int register_physics3d_auto_bindings(lua_State* L) {
    return bindings::register_module(L, bindings::physics3d_module);
}
int register_navmesh_auto_bindings(lua_State* L) { return bindings::register_module(L, bindings::navmesh_module); }
