/*
 * Routes events by handler kind and passes their payloads to Lua. dispatchHandlerEvent finds the
 * range of kinds that holds the number and runs its routine; dispatchHandlerQuery takes the table
 * view questions, whose results a reader collects. A routine first resolves its handler with
 * handler_of, which also makes sure that record, owner and payload are not null, and then casts
 * the payload to the type the kind implies. That lookup therefore has to stay ahead of every use
 * of record->value.
 */
#include "engine/base/Types.h"
#include "engine/core/Event.h"
#include "engine/core/Touch.h"
#include "engine/extension/TableView.h"
#include "engine/studio/Armature.h"
#include "engine/studio/Bone.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"

// Handler-kind events: the bindings' delegate bridges, wrappers and
// script-made listeners send the owner of the handler and a payload by kind.
// The owner is known by its engine object address.
namespace engine {

namespace {

using Kind = ScriptHandlerMgr::HandlerType;

// The cast does not adjust an untyped address, so the sender must store the address of the
// object's Ref part.
Ref* owner_of(const HandlerEventRecord* record) { return static_cast<Ref*>(record->object); }

// The owner's handler of the kind, 0 when the record lacks its owner or its
// payload or the owner has none.
int handler_of(const HandlerEventRecord* record, int kind) {
    // The payload is required even where it is not passed on: a scroll event with a null value
    // reaches no handler.
    if (!record || !record->object || !record->value) return 0;
    return ScriptHandlerMgr::getInstance()->findObjectHandler(record->object, static_cast<Kind>(kind));
}

}  // namespace

// Selects by ranges of the enumeration, so its order matters: a kind inserted between the two ends
// of a row reaches that row's routine. The routine's answer goes back to the sender unchanged.
int LuaEngine::dispatchHandlerEvent(int handlerType, void* data) {
    using Routine = int (*)(LuaEngine&, int, HandlerEventRecord*);
    // A run of handler kinds, both ends included, and the routine they share.
    struct Route {
        Kind first;
        Kind last;
        Routine routine;
    };
    // Lambdas without captures become plain function pointers and, being written inside a member
    // function, may call the private routines. Rows for a single kind drop the number, because
    // their routines name the kind themselves.
    static const Route routes[] = {
        {Kind::SCROLL_VIEW_SCROLLED, Kind::TABLE_VIEW_CELL_RECYCLED,
         [](LuaEngine& e, int k, HandlerEventRecord* r) { return e.onTableViewEvent(k, r); }},
        {Kind::ASSETS_UPDATE_PROGRESS, Kind::ASSETS_UPDATE_ERROR,
         [](LuaEngine& e, int k, HandlerEventRecord* r) { return e.onAssetsManagerEvent(k, r); }},
        {Kind::ARMATURE_CALLBACK, Kind::ARMATURE_CALLBACK,
         [](LuaEngine& e, int, HandlerEventRecord* r) { return e.onArmatureEvent(r); }},
        {Kind::EVENT_ACCELERATION, Kind::EVENT_ACCELERATION,
         [](LuaEngine& e, int, HandlerEventRecord* r) { return e.onAccelerationListener(r); }},
        {Kind::EVENT_CUSTOM_LISTENER, Kind::EVENT_CUSTOM_LISTENER,
         [](LuaEngine& e, int, HandlerEventRecord* r) { return e.onCustomEvent(r); }},
        {Kind::EVENT_KEY_PRESSED, Kind::EVENT_KEY_RELEASED,
         [](LuaEngine& e, int k, HandlerEventRecord* r) { return e.onKeyboardListener(k, r); }},
        {Kind::EVENT_TOUCH_BEGIN, Kind::EVENT_TOUCH_CANCEL,
         [](LuaEngine& e, int k, HandlerEventRecord* r) { return e.onTouchListener(k, r); }},
        {Kind::EVENT_MULTI_TOUCH_BEGIN, Kind::EVENT_MULTI_TOUCH_CANCEL,
         [](LuaEngine& e, int k, HandlerEventRecord* r) { return e.onTouchesListener(k, r); }},
        {Kind::EVENT_MOUSE_PRESS, Kind::EVENT_MOUSE_WHEEL,
         [](LuaEngine& e, int k, HandlerEventRecord* r) { return e.onMouseListener(k, r); }},
    };
    auto* record = static_cast<HandlerEventRecord*>(data);
    for (const Route& route : routes)
        if (handlerType >= static_cast<int>(route.first) && handlerType <= static_cast<int>(route.last))
            return route.routine(*this, handlerType, record);
    // A kind outside all rows looks to the sender like an owner without a handler.
    return 0;
}

// Kinds outside the run from TABLE_VIEW_CELL_SIZE to TABLE_VIEW_CELL_COUNT give 0 and the reader
// is not called, so the caller's outputs must have usable values beforehand.
int LuaEngine::dispatchHandlerQuery(int handlerType, void* data, int resultCount, const ScriptResultReader& reader) {
    const bool tableViewQuestion = handlerType >= static_cast<int>(Kind::TABLE_VIEW_CELL_SIZE) &&
                                   handlerType <= static_cast<int>(Kind::TABLE_VIEW_CELL_COUNT);
    if (!tableViewQuestion) return 0;
    return onTableViewQuery(handlerType, static_cast<HandlerEventRecord*>(data), resultCount, reader);
}

int LuaEngine::onTableViewEvent(int kind, HandlerEventRecord* record) {
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    // Scrolling and zooming concern the view alone, so the payload is left unread and the handler
    // gets one argument.
    if (kind == static_cast<int>(Kind::SCROLL_VIEW_SCROLLED) || kind == static_cast<int>(Kind::SCROLL_VIEW_ZOOMED)) {
        return callHandler(handler, [&] {
            stack->pushObjectValue(owner_of(record), "cc.TableView");
            return 1;
        });
    }
    // The payload is a record whose own value is untyped: for these events it is a cell, for the
    // questions in onTableViewQuery an index. The kind alone tells which, so the two must not be
    // mixed.
    auto* cell = static_cast<extension::TableViewCell*>(static_cast<TableViewEventRecord*>(record->value)->value);
    if (!cell) return 0;
    return callHandler(handler, [&] {
        stack->pushObjectValue(owner_of(record), "cc.TableView");
        stack->pushObjectValue(cell, "cc.TableViewCell");
        return 2;
    });
}

int LuaEngine::onAssetsManagerEvent(int kind, HandlerEventRecord* record) {
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    return callHandler(handler, [&] {
        // Success is reported by the call itself, with no arguments; the other kinds in the range
        // pass the integer of their record.
        if (kind == static_cast<int>(Kind::ASSETS_UPDATE_SUCCESS)) return 0;
        stack->pushIntValue(static_cast<AssetsManagerEventRecord*>(record->value)->value);
        return 1;
    });
}

// The handler's result is not the engine's business here: always 0.
int LuaEngine::onArmatureEvent(HandlerEventRecord* record) {
    const int handler = handler_of(record, static_cast<int>(Kind::ARMATURE_CALLBACK));
    if (!handler) return 0;
    const auto* event = static_cast<ArmatureEventRecord*>(record->value);
    if (!event->data) return 0;
    // The event's kind decides what its data points to, so each case may cast only to its own
    // record type. The results of callHandler are dropped on purpose, and an unknown kind calls
    // nothing.
    switch (event->kind) {
        case ARMATURE_MOVEMENT_EVENT:
            callHandler(handler, [&] {
                const auto* movement = static_cast<ArmatureMovementRecord*>(event->data);
                stack->pushObjectValue(movement->armature, "ccs.Armature");
                stack->pushIntValue(movement->movementType);
                stack->pushStringValue(movement->movementID.c_str(), static_cast<int>(movement->movementID.size()));
                return 3;
            });
            break;
        case ARMATURE_FRAME_EVENT:
            callHandler(handler, [&] {
                const auto* frame = static_cast<ArmatureFrameRecord*>(event->data);
                stack->pushObjectValue(frame->bone, "ccs.Bone");
                stack->pushStringValue(frame->frameEventName.c_str(), static_cast<int>(frame->frameEventName.size()));
                stack->pushIntValue(frame->originFrameIndex);
                stack->pushIntValue(frame->currentFrameIndex);
                return 4;
            });
            break;
        case ARMATURE_ASYNC_LOAD_EVENT:
            callHandler(handler, [&] {
                // Here data points straight at a float, with no record around it.
                stack->pushFloatValue(*static_cast<float*>(event->data));
                return 1;
            });
            break;
        default:
            break;
    }
    return 0;
}

int LuaEngine::onAccelerationListener(HandlerEventRecord* record) {
    const int handler = handler_of(record, static_cast<int>(Kind::EVENT_ACCELERATION));
    if (!handler) return 0;
    const auto* payload = static_cast<AccelerationEventRecord*>(record->value);
    if (!payload->acceleration) return 0;
    return callHandler(handler, [&] {
        stack->pushObjectValue(payload->event, "cc.Event");
        // Full precision here; a layer's accelerometer handler gets floats.
        lua_State* L = stack->getState();
        const Acceleration& a = *payload->acceleration;
        for (double value : {a.x, a.y, a.z, a.timestamp}) lua_pushnumber(L, value);
        // The event and the four numbers; the count has to follow any change to the list above.
        return 5;
    });
}

int LuaEngine::onCustomEvent(HandlerEventRecord* record) {
    const int handler = handler_of(record, static_cast<int>(Kind::EVENT_CUSTOM_LISTENER));
    if (!handler) return 0;
    return callHandler(handler, [&] {
        // The value is the event itself rather than a record that holds one, and handler_of has
        // already ruled out null.
        stack->pushObjectValue(static_cast<EventCustom*>(record->value), "cc.EventCustom");
        return 1;
    });
}

int LuaEngine::onKeyboardListener(int kind, HandlerEventRecord* record) {
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    const auto* payload = static_cast<KeyboardEventRecord*>(record->value);
    return callHandler(handler, [&] {
        // The key code comes first and the event second, whereas an acceleration listener gets its
        // event first.
        lua_pushinteger(stack->getState(), payload->keyCode);
        stack->pushObjectValue(payload->event, "cc.Event");
        return 2;
    });
}

// One routine serves begin to cancel: the kind only selects the handler, and the arguments stay
// the same. The function's first result travels back through dispatchHandlerEvent, so the sender
// can act on what a begin handler answered.
int LuaEngine::onTouchListener(int kind, HandlerEventRecord* record) {
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    const auto* payload = static_cast<TouchEventRecord*>(record->value);
    if (!payload->touch || !payload->event) return 0;
    return callHandler(handler, [&] {
        stack->pushObjectValue(payload->touch, "cc.Touch");
        stack->pushObjectValue(payload->event, "cc.Event");
        return 2;
    });
}

// Passes all touches in one call, as an array from 1 in the order of the record, followed by the
// event. An empty list calls nothing.
int LuaEngine::onTouchesListener(int kind, HandlerEventRecord* record) {
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    const auto* payload = static_cast<TouchesEventRecord*>(record->value);
    if (!payload->event || payload->touches.empty()) return 0;
    return callHandler(handler, [&] {
        lua_State* L = stack->getState();
        lua_createtable(L, static_cast<int>(payload->touches.size()), 0);
        int index = 1;
        for (Touch* touch : payload->touches) {
            stack->pushObjectValue(touch, "cc.Touch");
            // Pops the touch, so the table is on top again and the event pushed after the loop
            // lands above it as the second argument.
            lua_rawseti(L, -2, index++);
        }
        stack->pushObjectValue(payload->event, "cc.Event");
        return 2;
    });
}

int LuaEngine::onMouseListener(int kind, HandlerEventRecord* record) {
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    const auto* payload = static_cast<MouseEventRecord*>(record->value);
    if (!payload->event) return 0;
    // The same single argument for every mouse kind; the kind has done its part in the handler
    // lookup.
    return callHandler(handler, [&] {
        stack->pushObjectValue(payload->event, "cc.Event");
        return 1;
    });
}

// The reader pops the results; whatever else the call left goes with the top.
int LuaEngine::onTableViewQuery(int kind, HandlerEventRecord* record, int resultCount,
                                const ScriptResultReader& reader) {
    // Serves only as a gate for callers that want no results; how many are requested from Lua
    // depends on the kind below.
    if (resultCount <= 0) return 0;
    const int handler = handler_of(record, kind);
    if (!handler) return 0;
    // Stays null for the cell count question, which concerns the whole view. For the others a
    // missing index ends the query, while index 0 is a valid question because the pointer is
    // tested and not the number.
    const int* index = nullptr;
    if (kind != static_cast<int>(Kind::TABLE_VIEW_CELL_COUNT)) {
        index = static_cast<const int*>(static_cast<TableViewEventRecord*>(record->value)->value);
        if (!index) return 0;
    }
    lua_State* L = stack->getState();
    // Taken before the arguments are pushed, so that restoring it removes them as well. Unlike in
    // callHandler, the arguments are already on the stack when the handler number is handed over.
    const int top = lua_gettop(L);
    stack->pushObjectValue(owner_of(record), "cc.TableView");
    if (index) stack->pushLongValue(*index);
    // A size takes two results, the other answers one. Asking the size of cell 3 passes the view
    // and 3 and expects two values; asking the count passes the view and expects one.
    const int results = kind == static_cast<int>(Kind::TABLE_VIEW_CELL_SIZE) ? 2 : 1;
    const int answer = stack->callHandlerWithResults(handler, index ? 2 : 1, results, reader);
    lua_settop(L, top);
    return answer;
}

}  // namespace engine
