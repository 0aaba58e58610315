/*
 * Binds the scrolling view, the table view built on it and the table's cells to Lua. The table
 * view names cc.ScrollView as its base, so the scroll view has to be registered first, which the
 * order of the extension module's list ensures.
 */
#include "engine/extension/ScrollView.h"
#include "engine/extension/TableView.h"
#include "platform/bindings/extension/extension_classes.h"

namespace bindings::extension {

using namespace engine::extension;

namespace {
// Narrows create to the one size a script passes. A bound function pointer carries no default
// arguments, so any the engine declares can be filled in only by a real call like this one.
ScrollView* ScrollView_create(const engine::Size& size) { return ScrollView::create(size); }
}  // namespace

// The table view's create, delegate and data source are hand-written: scripts
// answer the table's questions through their own handlers.
const Class scroll_view_class = declare<ScrollView>("cc.ScrollView", "cc.Layer", {
    function<&ScrollView_create>("create"),
    method<&ScrollView::setContentOffset>("setContentOffset"),
    method<&ScrollView::getContentOffset>("getContentOffset"),
    method<&ScrollView::setZoomScale>("setZoomScale"),
    method<&ScrollView::getZoomScale>("getZoomScale"),
    method<&ScrollView::getContainer>("getContainer"),
    method<&ScrollView::getViewSize>("getViewSize"),
    method<&ScrollView::setUserObject>("setUserObject"),
});

const Class table_view_cell_class = declare<TableViewCell>("cc.TableViewCell", "cc.Node", {
    function<&TableViewCell::create>("create"),
    method<&TableViewCell::getIdx>("getIdx"),
    method<&TableViewCell::setIdx>("setIdx"),
    method<&TableViewCell::reset>("reset"),
});

const Class table_view_class = declare<TableView>("cc.TableView", "cc.ScrollView", {
    method<&TableView::reloadData>("reloadData"),
    method<&TableView::cellAtIndex>("cellAtIndex"),
    method<&TableView::dequeueCell>("dequeueCell"),
});

}  // namespace bindings::extension
