#include "engine/extension/TableView.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

const bindings::Module& extension_module() {
    static const bindings::Module module = [] {
        bindings::Module m("cc", "lua_engine_extension");
        m.add<engine::extension::ScrollView>("cc.ScrollView", "cc.Layer", {});
        return m;
    }();
    return module;
}

}  // namespace

int register_extension_auto_bindings(lua_State* L) {
    extension_module().registerInto(L);
    return 1;
}
