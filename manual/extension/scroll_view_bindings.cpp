/*
 * Lets a script listen to a scroll view's scrolling and zooming. setDelegate ties a forwarding
 * delegate to the view, and registerScriptHandler files a Lua function under the view and a
 * handler kind; the function is reached through that delegate, so a script needs both calls.
 */
#include "engine/extension/ScrollView.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/extension/extension_bindings.h"
#include "manual/extension/offset_kind.h"
#include "manual/extension/lua_scroll_view_delegate.h"
#include "manual/tolua_fix.h"

namespace {

using engine::ScriptHandlerMgr;
using engine::extension::ScrollView;

int setDelegate(lua_State*, binding::Checks& check) {
    check.count_in_text("'setDelegate' function of ScrollView wrong number of arguments: %d, was expecting %d\n", 0);
    auto* view = check.self<ScrollView>("cc.ScrollView", "cc.ScrollView:setDelegate");
    auto* delegate = new LuaScrollViewDelegate(view);
    // Storing the delegate can free an earlier one, which takes itself out of the view; the view's
    // delegate is therefore set afterwards. The release below drops the reference from new and
    // leaves the user object as the holder.
    view->setUserObject(delegate);
    view->setDelegate(delegate);
    delegate->release();
    return 0;
}

int registerScriptHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.ScrollView:registerScriptHandler";
    check.count(name, 2, "%s function of ScrollView has wrong number of arguments: %d, was expecting %d\n");
    auto* view = check.self<ScrollView>("cc.ScrollView", name);
    const int handler = toluafix_store_function(L, 2, 0);
    // The script's types count from 0: type 0 becomes kind 21, scrolling, and type 1 becomes kind
    // 22, zooming.
    ScriptHandlerMgr::getInstance()->setObjectHandler(view, handler, offset_kind(L, 3, 21));
    return 0;
}

int unregisterScriptHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.ScrollView:unregisterScriptHandler";
    check.count(name, 1, "%s function of ScrollView  has wrong number of arguments: %d, was expecting %d\n");
    auto* view = check.self<ScrollView>("cc.ScrollView", name);
    ScriptHandlerMgr::getInstance()->clearObjectHandler(view, offset_kind(L, 2, 21));
    return 0;
}

}  // namespace

void register_scroll_view_extensions(lua_State* L) {
    binding::extend_class(L, "cc.ScrollView", {
        {"setDelegate", binding::bound<setDelegate>},
        {"registerScriptHandler", binding::bound<registerScriptHandler>},
        {"unregisterScriptHandler", binding::bound<unregisterScriptHandler>},
    });
}
