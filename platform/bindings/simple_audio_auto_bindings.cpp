#include "engine/audio/SimpleAudioEngine.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

const bindings::Module& simple_audio_module() {
    static const bindings::Module module = [] {
        bindings::Module m("cc", "lua_engine_simple_audio");
        m.add<sound::SimpleAudioEngine>("cc.SimpleAudioEngine", "", {});
        return m;
    }();
    return module;
}

}  // namespace

int register_simple_audio_auto_bindings(lua_State* L) {
    simple_audio_module().registerInto(L);
    return 1;
}
