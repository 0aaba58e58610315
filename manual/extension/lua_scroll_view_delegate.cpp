/*
 * Passes a scroll view's scroll and zoom callbacks on to Lua as common events. Handlers are looked
 * up on the view itself, not on the delegate.
 */
#include "manual/extension/lua_scroll_view_delegate.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "manual/engine/script_handler_mgr.h"

namespace {

using engine::ScriptHandlerMgr;

void forward(engine::extension::ScrollView* view, ScriptHandlerMgr::HandlerType kind) {
    if (!view) return;
    const int handler = ScriptHandlerMgr::getInstance()->findObjectHandler(view, kind);
    // Id 0 means that no handler of this kind is registered, so no event is sent.
    if (!handler) return;
    engine::CommonEventRecord data(handler, "", nullptr, "");
    engine::ScriptEventRecord event{engine::COMMON_EVENT, &data};
    engine::ScriptEngineManager::sendEvent(&event);
}

}  // namespace

LuaScrollViewDelegate::~LuaScrollViewDelegate() {
    // Clears the view's pointer only while it still refers to this delegate.
    if (_view->getDelegate() == this) _view->setDelegate(nullptr);
}

void LuaScrollViewDelegate::forwardScroll(engine::extension::ScrollView* view) {
    forward(view, ScriptHandlerMgr::HandlerType::SCROLL_VIEW_SCROLLED);
}

void LuaScrollViewDelegate::forwardZoom(engine::extension::ScrollView* view) {
    forward(view, ScriptHandlerMgr::HandlerType::SCROLL_VIEW_ZOOMED);
}
