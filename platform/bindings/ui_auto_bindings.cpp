#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

const bindings::Module& ui_module() {
    static const bindings::Module module = [] {
        bindings::Module m("ccui", "lua_engine_ui");
        m.add<engine::ui::Widget>("ccui.Widget", "cc.Node", {});
        m.add<engine::ui::Layout>("ccui.Layout", "ccui.Widget", {});
        m.add<engine::ui::ScrollView>("ccui.ScrollView", "ccui.Layout", {});
        return m;
    }();
    return module;
}

}  // namespace

int register_ui_auto_bindings(lua_State* L) {
    ui_module().registerInto(L);
    return 1;
}
