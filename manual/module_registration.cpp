/*
 * Brings up the engine's script modules on one Lua state by calling their registration functions
 * in sequence. The sound and network modules are put together here from binding functions and go
 * through binding::register_into_global_table; the others bring a registration function of their
 * own. Control runs from the module table to each module with the same state, so the order of the
 * table is the order of registration.
 */
#include "manual/module_registration.h"

#include <lua.hpp>

#include "extensions/lua/preload.h"
#include "manual/3d/3d_script_module.h"
#include "manual/audio/audio_script_module.h"
#include "manual/binding_kit.h"
#include "manual/builder/ccb_script_module.h"
#include "manual/extension/extension_script_module.h"
#include "manual/navmesh/navmesh_script_module.h"
#include "manual/network/network_bindings.h"
#include "manual/physics3d/physics3d_script_module.h"
#include "manual/spine/spine_script_module.h"
#include "manual/studio/studio_script_module.h"
#include "manual/ui/ui_script_module.h"
#include "engine/lua_bindings/auto_bindings.h"

namespace {

// Gives the socket preload step the int(lua_State*) shape of its neighbours in the list below; the
// 0 is a constant.
int preload_socket_entries(lua_State* L) {
    preload_socket_modules(L);
    return 0;
}

}  // namespace

int register_sound_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_simple_audio_auto_bindings});
}

int register_network_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {preload_socket_entries, register_websocket_bindings,
                                          register_websocket_handlers, register_xml_http_request_bindings,
                                          register_downloader_bindings});
}

int register_script_modules(lua_State* L) {
    static int (*const modules[])(lua_State*) = {
        register_sound_script_module,     register_network_script_module, register_ccb_script_module,
        register_studio_script_module,    register_ui_script_module,      register_extension_script_module,
        register_spine_script_module,     register_3d_script_module,      register_audio_script_module,
        register_physics3d_script_module, register_navmesh_script_module,
    };
    // The modules' return values are dropped, so a module that returns 0 does not hold back the
    // ones after it.
    for (auto* module : modules) module(L);
    return 1;
}
