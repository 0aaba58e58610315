#include <iterator>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Touch.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"

// Script events: the engine and the bindings send a kind and its data record;
// the object's handler of the matching kind gets the event's values. Every
// routine answers 0 without touching the Lua stack when something it needs
// is missing.
namespace engine {

namespace {

using Kind = ScriptHandlerMgr::HandlerType;

int handler_of(const Ref* object, Kind kind) {
    return ScriptHandlerMgr::getInstance()->findObjectHandler(const_cast<Ref*>(object), kind);
}

// The names scripts receive, by node action code, touch phase; fixed texts,
// pushed as such.
const char* const kNodeActions[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
const char* const kTouchPhases[] = {"began", "moved", "ended", "cancelled"};

template <std::size_t N>
const char* name_at(const char* const (&names)[N], int code) {
    return code >= 0 && code < static_cast<int>(N) ? names[code] : nullptr;
}

const char* key_name(int keyCode) {
    switch (keyCode) {
        case 6:
            return "backClicked";
        case 18:
            return "menuClicked";
        default:
            return nullptr;
    }
}

Vec2 gl_location(const Touch* touch) { return Director::getInstance()->convertToGL(touch->getLocationInView()); }

// call (h, n) for arguments that are numbers and fixed strings, the most
// frequent events: the handler's function is pushed first and `pushArguments`
// pushes the arguments after it, so nothing has to move below them.
template <class PushArguments>
int call_with_arguments(LuaStack* stack, int handler, int numArgs, PushArguments pushArguments) {
    int result = 0;
    const int messageHandler = stack->beginHandlerCall(handler);
    if (messageHandler >= 0) {
        pushArguments();
        result = stack->finishHandlerCall(messageHandler, numArgs);
    }
    stack->resetStack();
    return result;
}

}  // namespace

int LuaEngine::callAndReset(int handler, int numArgs) {
    const int result = stack->callHandler(handler, numArgs);
    stack->resetStack();
    return result;
}

int LuaEngine::dispatchScriptEvent(ScriptEventRecord* event) {
    using Routine = int (LuaEngine::*)(void*);
    // Indexed by ScriptEventKind.
    static const Routine routines[] = {
        &LuaEngine::onNodeEvent,    &LuaEngine::onMenuItemClicked, &LuaEngine::onCallFuncAction,
        &LuaEngine::onSchedule,     &LuaEngine::onLayerTouch,      &LuaEngine::onLayerTouches,
        &LuaEngine::onKeypad,       &LuaEngine::onAccelerometer,   &LuaEngine::onControlEvent,
        &LuaEngine::onCommonEvent,
    };
    if (!event) return 0;
    const int kind = static_cast<int>(event->kind);
    if (kind < 0 || kind >= static_cast<int>(std::size(routines))) return 0;
    return (this->*routines[kind])(event->data);
}

int LuaEngine::onNodeEvent(void* data) {
    const auto* record = static_cast<NodeEventRecord*>(data);
    if (!record || !record->node || !record->action) return 0;
    const int handler = handler_of(record->node, Kind::NODE_LIFECYCLE);
    if (!handler) return 0;
    const char* action = name_at(kNodeActions, *record->action);
    if (!action) return 0;
    return call_with_arguments(stack, handler, 1, [&] { stack->pushFixedString(action); });
}

int LuaEngine::onMenuItemClicked(void* data) {
    const auto* record = static_cast<MenuClickEventRecord*>(data);
    if (!record || !record->menuItem) return 0;
    const int handler = handler_of(record->menuItem, Kind::MENU_ITEM_TAP);
    if (!handler) return 0;
    stack->pushIntValue(record->menuItem->getTag());
    stack->pushObjectValue(record->menuItem, "cc.MenuItem");
    return callAndReset(handler, 2);
}

int LuaEngine::onCallFuncAction(void* data) {
    const auto* record = static_cast<CallFuncEventRecord*>(data);
    if (!record || !record->action) return 0;
    const int handler = handler_of(record->action, Kind::CALL_FUNC_ACTION);
    if (!handler) return 0;
    if (!record->target) return callAndReset(handler, 0);
    stack->pushObjectValue(record->target, "cc.Node");
    return callAndReset(handler, 1);
}

int LuaEngine::onSchedule(void* data) {
    const auto* record = static_cast<ScheduleEventRecord*>(data);
    if (!record) return 0;
    return call_with_arguments(stack, record->handler, 1, [&] { stack->pushFloatValue(record->elapsed); });
}

int LuaEngine::onLayerTouch(void* data) {
    const auto* record = static_cast<LayerTouchEventRecord*>(data);
    if (!record || !record->layer || !record->touch) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_TOUCHES);
    if (!handler) return 0;
    const char* phase = name_at(kTouchPhases, record->phase);
    if (!phase) return 0;
    const Vec2 location = gl_location(record->touch);
    return call_with_arguments(stack, handler, 3, [&] {
        stack->pushFixedString(phase);
        stack->pushFloatValue(location.x);
        stack->pushFloatValue(location.y);
    });
}

int LuaEngine::onLayerTouches(void* data) {
    const auto* record = static_cast<LayerTouchesEventRecord*>(data);
    if (!record || !record->layer || !record->touches || record->touches->empty()) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_TOUCHES);
    if (!handler) return 0;
    const char* phase = name_at(kTouchPhases, record->phase);
    if (!phase) return 0;
    stack->pushFixedString(phase);
    lua_State* L = stack->getState();
    lua_createtable(L, 0, 0);
    int index = 1;
    for (const Touch* touch : *record->touches) {
        const Vec2 location = gl_location(touch);
        lua_pushnumber(L, location.x);
        lua_rawseti(L, -2, index++);
        lua_pushnumber(L, location.y);
        lua_rawseti(L, -2, index++);
        lua_pushinteger(L, touch->getID());
        lua_rawseti(L, -2, index++);
    }
    return callAndReset(handler, 2);
}

int LuaEngine::onKeypad(void* data) {
    const auto* record = static_cast<LayerKeypadEventRecord*>(data);
    if (!record || !record->layer) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_KEYPAD);
    if (!handler) return 0;
    const char* key = key_name(record->keyCode);
    if (!key) return 0;
    return call_with_arguments(stack, handler, 1, [&] { stack->pushFixedString(key); });
}

int LuaEngine::onAccelerometer(void* data) {
    const auto* record = static_cast<LayerAccelerometerEventRecord*>(data);
    if (!record || !record->layer || !record->acceleration) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_ACCELEROMETER);
    if (!handler) return 0;
    // A layer handler gets single precision; script-made listeners get doubles.
    const Acceleration& a = *record->acceleration;
    return call_with_arguments(stack, handler, 4, [&] {
        for (double value : {a.x, a.y, a.z, a.timestamp}) stack->pushFloatValue(static_cast<float>(value));
    });
}

int LuaEngine::onControlEvent(void* data) {
    const auto* record = static_cast<ControlEventRecord*>(data);
    if (!record || !record->control || !record->mask) return 0;
    const int mask = *record->mask;
    int result = 0;
    for (int bit = 0; bit <= 8; ++bit) {
        if (!(mask & (1 << bit))) continue;
        const auto kind = static_cast<Kind>(static_cast<int>(Kind::CONTROL_EVENT_0) + bit);
        const int handler = handler_of(record->control, kind);
        if (!handler) continue;
        stack->pushObjectValue(record->control, "cc.Ref");
        stack->pushIntValue(mask);
        result = callAndReset(handler, 2);
    }
    return result;
}

int LuaEngine::onCommonEvent(void* data) {
    const auto* record = static_cast<CommonEventRecord*>(data);
    if (!record || record->handler == 0) return 0;
    stack->pushStringValue(record->eventName);
    if (!record->eventSource) return callAndReset(record->handler, 1);
    const char* type = record->eventSourceClassName[0] ? record->eventSourceClassName : "cc.Ref";
    stack->pushObjectValue(record->eventSource, type);
    return callAndReset(record->handler, 2);
}

int LuaEngine::runNotificationHandler(__NotificationCenter* center, const char* name) {
    if (!center || !name) return 0;
    const int handler = center->getObserverHandlerByName(name);
    if (!handler) return 0;
    stack->pushStringValue(name);
    return callAndReset(handler, 1);
}

int LuaEngine::runScheduleHandler(int handler, float elapsed, Ref*) {
    if (handler == 0) return 0;
    return call_with_arguments(stack, handler, 1, [&] { stack->pushFloatValue(elapsed); });
}

int LuaEngine::runHandlerWithEvent(int handler, const char* name, Ref* source, const char* luaClassName) {
    stack->pushStringValue(name);
    if (!source) return callAndReset(handler, 1);
    stack->pushObjectValue(source, luaClassName ? luaClassName : "cc.Ref");
    return callAndReset(handler, 2);
}

}  // namespace engine
