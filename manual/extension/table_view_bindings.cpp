/*
 * Gives scripts the calls that create a table view, connect its delegate and data source, and file
 * Lua functions as its handlers. Both bridges live in one dictionary, the view's user object,
 * while the view itself has plain pointers to them. The bridges look handlers up at each event or
 * question, so a handler may be registered before or after its bridge is set.
 */
#include "engine/deprecated/Dictionary.h"
#include "engine/extension/TableView.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/extension/extension_bindings.h"
#include "manual/extension/offset_kind.h"
#include "manual/extension/lua_table_view_bridges.h"
#include "manual/record_conversions.h"
#include "manual/tolua_fix.h"

namespace {

using engine::Ref;
using engine::ScriptHandlerMgr;
using engine::__Dictionary;
using engine::extension::TableView;

// Separate keys let the delegate and the data source share the dictionary, so setting one again
// replaces only its own entry.
constexpr char kDelegateEntry[] = "TableViewDelegate";
constexpr char kDataSourceEntry[] = "TableViewDataSource";

// The view's dictionary of bridges; a user object that is no dictionary is
// replaced by one. Only the view holds it (it is never autoreleased), so the
// bridges never outlive the view they point at.
__Dictionary* bridges_of(TableView* view) {
    // The cast also gives null when the view has no user object yet, so the first call makes the
    // dictionary. The result is borrowed: it lasts only as long as the view keeps it.
    if (auto* bridges = dynamic_cast<__Dictionary*>(view->getUserObject())) return bridges;
    auto* bridges = new __Dictionary();
    view->setUserObject(bridges);
    bridges->release();
    return bridges;
}

int setDelegate(lua_State*, binding::Checks& check) {
    check.count_in_text("'setDelegate' function of TableView wrong number of arguments: %d, was expecting %d\n", 0);
    auto* view = check.self<TableView>("cc.TableView", "cc.TableView:setDelegate");
    auto* delegate = new LUA_TableViewDelegate(view);
    // If this frees an earlier delegate, that one is still the view's and clears it, so the new
    // delegate is set only after this step.
    bridges_of(view)->setObject(delegate, kDelegateEntry);
    view->setDelegate(delegate);
    delegate->release();
    return 0;
}

int setDataSource(lua_State*, binding::Checks& check) {
    check.count_in_text("'setDataSource' function of TableView wrong number of arguments: %d, was expecting %d\n", 0);
    auto* view = check.self<TableView>("cc.TableView", "cc.TableView:setDataSource");
    auto* source = new LUA_TableViewDataSource(view);
    // The new source is set first: releasing the old one then leaves the view alone.
    view->setDataSource(source);
    bridges_of(view)->setObject(source, kDataSourceEntry);
    source->release();
    return 0;
}

int create(lua_State* L, binding::Checks& check) {
    const int argc = check.argc();
    // One or two arguments pass: the size, and optionally a container node. Index 1 holds the
    // class, so they sit at 2 and 3.
    if (argc != 2) check.count_in_text("'create' function of TableView wrong number of arguments: %d, was expecting %d\n", 1);
    engine::Size size;
    read_size(L, 2, &size);
    engine::Node* container = argc == 2 ? static_cast<engine::Node*>(tolua_tousertype(L, 3, nullptr)) : nullptr;
    // The source has to exist before the view that it answers, so it starts without one and is
    // attached below.
    auto* source = new LUA_TableViewDataSource();
    TableView* view = TableView::create(source, size, container);
    if (!view) {
        // The source has no view yet, so its destructor touches none; the script gets no return
        // value.
        source->release();
        return 0;
    }
    source->attach(view);
    view->reloadData();
    bridges_of(view)->setObject(source, kDataSourceEntry);
    source->release();
    toluafix_push_object(L, static_cast<int>(view->_ID), &view->_luaID, view, "cc.TableView");
    return 1;
}

int registerScriptHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.TableView:registerScriptHandler";
    check.count(name, 2);
    auto* view = check.self<TableView>("cc.TableView", name);
    const int handler = toluafix_store_function(L, 2, 0);
    // The function is at index 2 and its type at 3. With the base of 21, type 0 is kind 21 and
    // type 2 is kind 23, the first of the cell events.
    ScriptHandlerMgr::getInstance()->setObjectHandler(view, handler, offset_kind(L, 3, 21));
    return 0;
}

int unregisterScriptHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.TableView:unregisterScriptHandler";
    check.count(name, 1);
    auto* view = check.self<TableView>("cc.TableView", name);
    // No function is passed here, so the type is at index 2.
    ScriptHandlerMgr::getInstance()->clearObjectHandler(view, offset_kind(L, 2, 21));
    return 0;
}

}  // namespace

void register_table_view_extensions(lua_State* L) {
    binding::extend_class(L, "cc.TableView", {
        {"setDelegate", binding::bound<setDelegate>},
        {"setDataSource", binding::bound<setDataSource>},
        {"create", binding::bound<create>},
        {"registerScriptHandler", binding::bound<registerScriptHandler>},
        {"unregisterScriptHandler", binding::bound<unregisterScriptHandler>},
    });
}
