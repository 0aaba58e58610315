/*
 * Fills a Lua state by running a fixed table of registration functions against it, one after
 * another. Their return values are ignored.
 */
#include "manual/state_registrations.h"

#include "manual/component_lua_binding.h"
#include "manual/deprecated/deprecated_bindings.h"
#include "manual/engine/core_script_extensions.h"
#include "manual/engine/experimental_script_extensions.h"
#include "manual/engine/physics_script_extensions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/gl/gl_bindings.h"
#include "manual/lua_type_names.h"
#include "engine/lua_bindings/auto_bindings.h"

void run_state_registrations(lua_State* L) {
    // The generated bindings of an area stand before its hand-written extensions, for example
    // register_physics_auto_bindings before register_physics_script_extensions. A new entry
    // belongs after whatever it extends.
    static int (*const registrations[])(lua_State*) = {
        register_core_auto_bindings,
        register_component_lua_binding,
        register_gl_bindings,
        register_core_script_extensions,
        register_utils_module,
        register_math_functions,
        register_experimental_auto_bindings,
        register_experimental_script_extensions,
        register_gl_node_handlers,
        register_physics_auto_bindings,
        register_physics_script_extensions,
        register_deprecated_bindings,
        register_deprecated_script_extensions,
        register_script_handler_mgr_binding,
    };
    // This has to precede the loop: clearing the map afterwards would throw away the entries the
    // registrations have just written.
    lua_type_by_cpp_type.clear();
    for (auto* registration : registrations) registration(L);
}
