/*
 * Builds the extension module from scroll view, table view, cell and control tables. The tables
 * are private to this file through the unnamed namespace; extension_module alone is visible
 * outside, by its extern declaration in modules.h. Scripts create a table view from a size and
 * refresh it with reloadData.
 */
#include "engine/extension/Control.h"
#include "engine/extension/TableView.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine::extension;

// Scripts answer the table's questions through their own handlers.
TableView* TableView_create(const engine::Size& size) { return TableView::create(nullptr, size); }

// No members are bound on the scroll view itself; the entry is needed because the table view names
// cc.ScrollView as its base.
const Class scroll_view_class = declare<ScrollView>("cc.ScrollView", "cc.Layer", {});
const Class table_view_cell_class = declare<TableViewCell>("cc.TableViewCell", "cc.Node", {
    function<&TableViewCell::create>("create"),
    method<&TableViewCell::getIdx>("getIdx"),
    method<&TableViewCell::setIdx>("setIdx"),
    method<&TableViewCell::reset>("reset"),
});
const Class table_view_class = declare<TableView>("cc.TableView", "cc.ScrollView", {
    function<&TableView_create>("create"),
    method<&TableView::reloadData>("reloadData"),
    method<&TableView::cellAtIndex>("cellAtIndex"),
    method<&TableView::dequeueCell>("dequeueCell"),
});
// The explicit member type selects the overload of sendActionsForControlEvents that takes one int.
const Class control_class = declare<Control>("cc.Control", "cc.Layer", {
    function<&Control::create>("create"),
    method<overload<void (Control::*)(int)>(&Control::sendActionsForControlEvents)>("sendActionsForControlEvents"),
    method<&Control::setEnabled>("setEnabled"),
    method<&Control::isEnabled>("isEnabled"),
    method<&Control::setSelected>("setSelected"),
    method<&Control::isSelected>("isSelected"),
    method<&Control::setHighlighted>("setHighlighted"),
    method<&Control::isHighlighted>("isHighlighted"),
});

}  // namespace

// The order matters: cc.ScrollView stands ahead of cc.TableView, which derives from it.
const Module extension_module{
    "cc", "lua_engine_extension", {&scroll_view_class, &table_view_cell_class, &table_view_class, &control_class}};

}  // namespace bindings
