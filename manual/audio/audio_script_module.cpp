#include "manual/audio/audio_script_module.h"

#include "manual/module_registration.h"
#include "engine/lua_bindings/auto_bindings.h"

int register_audio_script_module(lua_State* L) { return register_into_global_table(L, {register_audio_engine_auto_bindings}); }
