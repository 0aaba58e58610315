#include "engine/experimental/TMXLayer.h"
#include "engine/experimental/TMXTiledMap.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

const bindings::Module& experimental_module() {
    static const bindings::Module module = [] {
        bindings::Module m("ccexp", "lua_engine_experimental");
        m.add<engine::experimental::TMXLayer>("ccexp.TMXLayer", "cc.Node", {});
        m.add<engine::experimental::TMXTiledMap>("ccexp.TMXTiledMap", "cc.Node", {});
        return m;
    }();
    return module;
}

}  // namespace

int register_experimental_auto_bindings(lua_State* L) {
    experimental_module().registerInto(L);
    return 1;
}
