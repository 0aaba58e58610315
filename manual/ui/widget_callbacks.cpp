/*
 * Carries widget events from native callbacks to Lua handlers. Each function pushes its arguments
 * on the script engine's stack in the order the script receives them, then calls the handler id
 * with their count. That count must match the pushes, so a new argument means changing both.
 */
#include "manual/ui/widget_callbacks.h"

#include "engine/ui/RadioButton.h"
#include "manual/lua_engine.h"

namespace {
// Looked up for each event, so callbacks need to hold nothing but a handler id.
engine::LuaStack* stack() { return engine::LuaEngine::getInstance()->getStack(); }
}  // namespace

void dispatch_widget_event(int handler, engine::Ref* sender, int eventType) {
    engine::LuaStack* lua = stack();
    lua->pushObjectValue(sender, "cc.Ref");
    lua->pushIntValue(eventType);
    lua->callHandler(handler, 2);
}

void dispatch_widget_click(int handler, engine::Ref* sender) {
    engine::LuaStack* lua = stack();
    lua->pushObjectValue(sender, "cc.Ref");
    lua->callHandler(handler, 1);
}

void dispatch_radio_button_event(int handler, engine::ui::RadioButton* button, int eventType) {
    engine::LuaStack* lua = stack();
    lua->pushObjectValue(button, "ccui.RadioButton");
    lua->pushIntValue(eventType);
    lua->callHandler(handler, 2);
}

void dispatch_radio_group_event(int handler, engine::ui::RadioButton* button, int index, int eventType) {
    engine::LuaStack* lua = stack();
    lua->pushObjectValue(button, "ccui.RadioButton");
    lua->pushIntValue(index);
    lua->pushIntValue(eventType);
    lua->callHandler(handler, 3);
}
