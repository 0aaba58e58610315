#include "engine/extension/Control.h"
#include "engine/extension/TableView.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

using namespace engine::extension;
using bindings::function;
using bindings::method;

using SendControlEvents = void (Control::*)(int);

// Scripts answer the table's questions through their own handlers.
TableView* TableView_create(const engine::Size& size) { return TableView::create(nullptr, size); }

const bindings::Module& extension_module() {
    static const bindings::Module module = [] {
        bindings::Module m("cc", "lua_engine_extension");
        m.add<ScrollView>("cc.ScrollView", "cc.Layer", {});
        m.add<TableViewCell>("cc.TableViewCell", "cc.Node", {
            function<&TableViewCell::create>("create"),
            method<&TableViewCell::getIdx>("getIdx"),
            method<&TableViewCell::setIdx>("setIdx"),
            method<&TableViewCell::reset>("reset"),
        });
        m.add<TableView>("cc.TableView", "cc.ScrollView", {
            function<&TableView_create>("create"),
            method<&TableView::reloadData>("reloadData"),
            method<&TableView::cellAtIndex>("cellAtIndex"),
            method<&TableView::dequeueCell>("dequeueCell"),
        });
        m.add<Control>("cc.Control", "cc.Layer", {
            function<&Control::create>("create"),
            method<static_cast<SendControlEvents>(&Control::sendActionsForControlEvents)>(
                "sendActionsForControlEvents"),
            method<&Control::setEnabled>("setEnabled"),
            method<&Control::isEnabled>("isEnabled"),
            method<&Control::setSelected>("setSelected"),
            method<&Control::isSelected>("isSelected"),
            method<&Control::setHighlighted>("setHighlighted"),
            method<&Control::isHighlighted>("isHighlighted"),
        });
        return m;
    }();
    return module;
}

}  // namespace

int register_extension_auto_bindings(lua_State* L) {
    extension_module().registerInto(L);
    return 1;
}
