/*
 * Turns script event records into calls of Lua functions. dispatchScriptEvent picks a routine from
 * a table by the record's kind; the routine casts the untyped data pointer to the record type that
 * kind carries, finds the handler number and lets callHandler push the arguments and run the
 * function. The checks here that can drop an event come before callHandler, which begins the work
 * on the Lua stack. Handler numbers come from the handler registry, from the record itself or from
 * a notification center.
 */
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

// Gives 0 when the object has no handler of this kind; the routines test for that before they
// prepare any argument.
int handler_of(const Ref* object, Kind kind) {
    return ScriptHandlerMgr::getInstance()->findObjectHandler(const_cast<Ref*>(object), kind);
}

// The names scripts receive, by node action code and touch phase.
const FixedText kNodeActions[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
// The order is the contract: phase 0 is "began" and phase 3 is "cancelled". name_at hands out
// pointers into these tables, so they need static storage.
const FixedText kTouchPhases[] = {"began", "moved", "ended", "cancelled"};

// N is deduced from the array, so the bound follows a table that grows. Code 4 gives "cleanup"
// among the node actions but null among the touch phases; negative codes give null too, and the
// caller then drops the event.
template <std::size_t N>
const FixedText* name_at(const FixedText (&names)[N], int code) {
    return code >= 0 && code < static_cast<int>(N) ? &names[code] : nullptr;
}

// The texts are function statics because their addresses are returned. Null for any other key
// means that onKeypad calls no handler.
const FixedText* key_name(int keyCode) {
    static const FixedText back = "backClicked";
    static const FixedText menu = "menuClicked";
    switch (keyCode) {
        case 6:
            return &back;
        case 18:
            return &menu;
        default:
            return nullptr;
    }
}

// Both layer touch routines convert here, so scripts see the same coordinate system for single and
// multiple touches.
Vec2 gl_location(const Touch* touch) { return Director::getInstance()->convertToGL(touch->getLocationInView()); }

}  // namespace

// The table order must match the enumerators, so a new kind needs its routine at the same
// position. Kind 3, for example, runs onSchedule. A null event or a number past the table's end
// gives 0.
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

// The action is a pointer, so a missing action differs from action 0, which is "enter". The name
// crosses as the first argument and the lambda adds none, so the Lua function gets one argument.
int LuaEngine::onNodeEvent(void* data) {
    const auto* record = static_cast<NodeEventRecord*>(data);
    if (!record || !record->node || !record->action) return 0;
    const int handler = handler_of(record->node, Kind::NODE_LIFECYCLE);
    if (!handler) return 0;
    const FixedText* action = name_at(kNodeActions, *record->action);
    if (!action) return 0;
    return callHandler(handler, action, [] { return 0; });
}

int LuaEngine::onMenuItemClicked(void* data) {
    const auto* record = static_cast<MenuClickEventRecord*>(data);
    if (!record || !record->menuItem) return 0;
    const int handler = handler_of(record->menuItem, Kind::MENU_ITEM_TAP);
    if (!handler) return 0;
    return callHandler(handler, [&] {
        stack->pushIntValue(record->menuItem->getTag());
        stack->pushObjectValue(record->menuItem, "cc.MenuItem");
        return 2;
    });
}

// The target is optional: without one the handler still runs, but with no arguments.
int LuaEngine::onCallFuncAction(void* data) {
    const auto* record = static_cast<CallFuncEventRecord*>(data);
    if (!record || !record->action) return 0;
    const int handler = handler_of(record->action, Kind::CALL_FUNC_ACTION);
    if (!handler) return 0;
    return callHandler(handler, [&] {
        if (!record->target) return 0;
        stack->pushObjectValue(record->target, "cc.Node");
        return 1;
    });
}

// The record carries the handler number itself, so no registry lookup is needed. The null target
// is harmless, as runScheduleHandler ignores that parameter.
int LuaEngine::onSchedule(void* data) {
    const auto* record = static_cast<ScheduleEventRecord*>(data);
    if (!record) return 0;
    return runScheduleHandler(record->handler, record->elapsed, nullptr);
}

int LuaEngine::onLayerTouch(void* data) {
    const auto* record = static_cast<LayerTouchEventRecord*>(data);
    if (!record || !record->layer || !record->touch) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_TOUCHES);
    if (!handler) return 0;
    const FixedText* phase = name_at(kTouchPhases, record->phase);
    if (!phase) return 0;
    // Converted before callHandler, so the director does its work before the function and its
    // phase text are on the Lua stack.
    const Vec2 location = gl_location(record->touch);
    return callHandler(handler, phase, [&] {
        lua_State* L = stack->getState();
        lua_pushnumber(L, location.x);
        lua_pushnumber(L, location.y);
        return 2;
    });
}

int LuaEngine::onLayerTouches(void* data) {
    const auto* record = static_cast<LayerTouchesEventRecord*>(data);
    if (!record || !record->layer || !record->touches || record->touches->empty()) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_TOUCHES);
    if (!handler) return 0;
    const FixedText* phase = name_at(kTouchPhases, record->phase);
    if (!phase) return 0;
    return callHandler(handler, phase, [&] {
        lua_State* L = stack->getState();
        // One flat table holds x, y and id for each touch. Two touches fill slots 1 to 6, with the
        // ids at 3 and 6. Each rawseti pops its value, which leaves the table on top for the next
        // one.
        lua_createtable(L, static_cast<int>(3 * record->touches->size()), 0);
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
        return 1;
    });
}

int LuaEngine::onKeypad(void* data) {
    const auto* record = static_cast<LayerKeypadEventRecord*>(data);
    if (!record || !record->layer) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_KEYPAD);
    if (!handler) return 0;
    const FixedText* key = key_name(record->keyCode);
    if (!key) return 0;
    return callHandler(handler, key, [] { return 0; });
}

int LuaEngine::onAccelerometer(void* data) {
    const auto* record = static_cast<LayerAccelerometerEventRecord*>(data);
    if (!record || !record->layer || !record->acceleration) return 0;
    const int handler = handler_of(record->layer, Kind::LAYER_ACCELEROMETER);
    if (!handler) return 0;
    // A layer handler gets single precision; script-made listeners get doubles.
    const Acceleration& a = *record->acceleration;
    return callHandler(handler, [&] {
        // The list fixes the argument order, and the returned 4 must match its length.
        for (double value : {a.x, a.y, a.z, a.timestamp}) stack->pushFloatValue(static_cast<float>(value));
        return 4;
    });
}

// Calls one handler for each set bit from 0 to 8, lowest first, which relies on nine consecutive
// handler kinds from CONTROL_EVENT_0. Mask 5 runs the handlers of bits 0 and 2, and both receive
// the full 5. The answer is that of the last handler called, or 0 when none was.
int LuaEngine::onControlEvent(void* data) {
    const auto* record = static_cast<ControlEventRecord*>(data);
    if (!record || !record->control || !record->mask) return 0;
    // Copied before the loop, so a handler that changes the sender's mask can't alter which bits
    // follow.
    const int mask = *record->mask;
    int result = 0;
    for (int bit = 0; bit <= 8; ++bit) {
        if (!(mask & (1 << bit))) continue;
        const auto kind = static_cast<Kind>(static_cast<int>(Kind::CONTROL_EVENT_0) + bit);
        const int handler = handler_of(record->control, kind);
        if (!handler) continue;
        result = callHandler(handler, [&] {
            stack->pushObjectValue(record->control, "cc.Ref");
            stack->pushIntValue(mask);
            return 2;
        });
    }
    return result;
}

int LuaEngine::onCommonEvent(void* data) {
    const auto* record = static_cast<CommonEventRecord*>(data);
    if (!record || record->handler == 0) return 0;
    // An empty class name falls back to the base type, so the source still has a type name to be
    // pushed under.
    const char* type = record->eventSourceClassName[0] ? record->eventSourceClassName : "cc.Ref";
    return runHandlerWithEvent(record->handler, record->eventName, record->eventSource, type);
}

// The center keeps the handler number by observer name, so the registry is not asked.
int LuaEngine::runNotificationHandler(__NotificationCenter* center, const char* name) {
    if (!center || !name) return 0;
    const int handler = center->getObserverHandlerByName(name);
    if (!handler) return 0;
    return callHandler(handler, [&] {
        stack->pushStringValue(name);
        return 1;
    });
}

int LuaEngine::runScheduleHandler(int handler, float elapsed, Ref*) {
    if (handler == 0) return 0;
    return callHandler(handler, [&] {
        stack->pushFloatValue(elapsed);
        return 1;
    });
}

// A null source shortens the call to the name alone. A handler number without a function needs no
// test here, since callHandler answers 0 for it.
int LuaEngine::runHandlerWithEvent(int handler, const char* name, Ref* source, const char* luaClassName) {
    return callHandler(handler, [&] {
        stack->pushStringValue(name);
        if (!source) return 1;
        stack->pushObjectValue(source, luaClassName ? luaClassName : "cc.Ref");
        return 2;
    });
}

}  // namespace engine
