/*
 * Registers the audio classes in two steps, the automatic bindings first, because the extensions
 * are added only to class tables that already exist in the registry.
 */
#include "manual/audio/audio_script_module.h"

#include "engine/lua_bindings/auto_bindings.h"
#include "manual/audio/audio_extensions.h"
#include "manual/binding_kit.h"

namespace {

int register_audio_script_extensions(lua_State* L) {
    register_audio_profile_properties(L);
    register_audio_engine_extensions(L);
    return 0;
}

}  // namespace

int register_audio_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_audio_engine_auto_bindings, register_audio_script_extensions});
}
