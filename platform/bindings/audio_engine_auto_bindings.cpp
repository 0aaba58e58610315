/*
 * Registers the audio engine module into a Lua state, building its Module once.
 */
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

int register_audio_engine_auto_bindings(lua_State* L) {
    static const bindings::Module module("ccexp", "lua_engine_audioengine");
    module.registerInto(L);
    return 1;
}
