#include "engine/builder/CCBAnimationManager.h"
#include "engine/builder/CCBReader.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

const bindings::Module& ccb_module() {
    static const bindings::Module module = [] {
        bindings::Module m("cc", "lua_engine_builder");
        m.add<builder::CCBReader>("cc.CCBReader", "cc.Ref", {});
        m.add<builder::CCBAnimationManager>("cc.CCBAnimationManager", "cc.Ref", {});
        return m;
    }();
    return module;
}

}  // namespace

int register_ccb_auto_bindings(lua_State* L) {
    ccb_module().registerInto(L);
    return 1;
}
