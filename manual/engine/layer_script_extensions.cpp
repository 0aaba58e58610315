// The hand-written functions of cc.Layer: script touches, keys and the
// accelerometer. A layer's input state is a dictionary under its user
// object; the listeners it installs send the layer's script events, which
// run the layer's handler of each input.
#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Dictionary.h"
#include "engine/deprecated/Integer.h"
#include "engine/platform/Device.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/engine/self_handler_functions.h"

using binding::bound;
using binding::Checks;
using engine::__Bool;
using engine::__Dictionary;
using engine::__Integer;
using engine::Event;
using engine::EventListener;
using engine::Layer;
using engine::Node;
using engine::ScriptHandlerMgr;
using engine::Touch;

namespace {

// Keys of the state dictionary. The flags are held as __Bool, mode and priority as __Integer and
// the listeners as themselves. A reader that finds another type under a key treats the value as
// absent, so each key has to keep its type.
constexpr char kTouchEnabled[] = "touchEnabled";
constexpr char kTouchMode[] = "touchMode";
constexpr char kSwallowTouches[] = "swallowTouches";
constexpr char kPriority[] = "priority";
constexpr char kOneByOneListener[] = "touchListenerOneByOne";
constexpr char kAllAtOnceListener[] = "touchListenerAllAtOnce";
constexpr char kKeyboardEnabled[] = "keyboardEnabled";
constexpr char kKeyboardListener[] = "keyboardListener";
constexpr char kAccelerometerEnabled[] = "accelerometerEnabled";
constexpr char kAccelerationListener[] = "accListener";

// The state a layer's input functions make. The listeners it holds send
// events naming the layer, so it takes them out of the dispatcher when it
// goes, as it does with the layer; no listener outlives its layer's state.
class LayerInputState : public __Dictionary {
public:
    // The new state is autoreleased, so it lasts only if something retains it; made_state_of hands
    // it to the layer at once.
    static LayerInputState* create(engine::EventDispatcher* dispatcher) {
        auto* state = new LayerInputState(dispatcher);
        state->autorelease();
        return state;
    }

    // This body runs before the base destructor, so the dictionary's entries can still be read
    // here. The dispatcher is released last because the removals need it.
    ~LayerInputState() override {
        for (const char* key : {kOneByOneListener, kAllAtOnceListener, kKeyboardListener, kAccelerationListener})
            _dispatcher->removeEventListener(dynamic_cast<EventListener*>(objectForKey(key)));
        _dispatcher->release();
    }

private:
    // The dispatcher is retained so that it still exists when the destructor takes the listeners
    // out, whichever of the layer and the dispatcher is let go first.
    explicit LayerInputState(engine::EventDispatcher* dispatcher) : _dispatcher(dispatcher) { _dispatcher->retain(); }

    engine::EventDispatcher* _dispatcher;
};

// The layer's state; null when its user object is none or something else.
__Dictionary* state_of(const Layer* layer) { return dynamic_cast<__Dictionary*>(layer->getUserObject()); }

// The layer's state, made in place of whatever else the user object holds.
__Dictionary* made_state_of(Layer* layer) {
    // Any __Dictionary found in the user object is used as it stands, even one that is not a
    // LayerInputState. Callers that only read use state_of instead, so that a query never replaces
    // the user object.
    if (__Dictionary* state = state_of(layer)) return state;
    __Dictionary* state = LayerInputState::create(layer->getEventDispatcher());
    layer->setUserObject(state);
    return state;
}

// A missing key and a value of another type both read as false, so a fresh state needs no default
// entries.
bool flag_of(const __Dictionary* state, const char* key) {
    const auto* value = dynamic_cast<const __Bool*>(state->objectForKey(key));
    return value && value->getValue();
}

// Absent reads as 0, which gives a fresh state the all-at-once mode and scene-graph priority.
int number_of(const __Dictionary* state, const char* key) {
    const auto* value = dynamic_cast<const __Integer*>(state->objectForKey(key));
    return value ? value->getValue() : 0;
}

template <class T>
T* object_of(const __Dictionary* state, const char* key) {
    return dynamic_cast<T*>(state->objectForKey(key));
}

void set_flag(__Dictionary* state, const char* key, bool value) { state->setObject(__Bool::create(value), key); }
void set_number(__Dictionary* state, const char* key, int value) { state->setObject(__Integer::create(value), key); }

// The record and the data it points to live on the stack of the callers, so both pointers hold
// only until this call returns. The result is what the engine's event handling gave back; only the
// touch-began callback uses it.
int send(engine::ScriptEventKind kind, void* data) {
    engine::ScriptEventRecord event{kind, data};
    return engine::ScriptEngineManager::sendEvent(&event);
}

int send_layer_touch_event(Node* layer, int phase, Touch* touch, Event* event) {
    engine::LayerTouchEventRecord data{phase, layer, touch, event};
    return send(engine::LAYER_TOUCH_EVENT, &data);
}

// The record takes the address of the touches, not a copy of the vector, so it must not be kept
// beyond the call.
int send_layer_touches_event(Node* layer, int phase, const std::vector<Touch*>& touches, Event* event) {
    engine::LayerTouchesEventRecord data{phase, layer, &touches, event};
    return send(engine::LAYER_TOUCHES_EVENT, &data);
}

// The callbacks hold the layer as a plain pointer and do not keep it alive; they rely on the
// listener leaving the dispatcher with the layer's state. The swallow flag is passed on only here,
// which is why a changed flag needs a new listener.
EventListener* one_by_one_listener(Layer* layer, bool swallow) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // A non-zero result from the script claims the touch. The results of the other three phases
    // are dropped.
    listener->onTouchBegan = [layer](Touch* touch, Event* event) {
        return send_layer_touch_event(layer, engine::kTouchBegan, touch, event) != 0;
    };
    listener->onTouchMoved = [layer](Touch* touch, Event* event) {
        send_layer_touch_event(layer, engine::kTouchMoved, touch, event);
    };
    listener->onTouchEnded = [layer](Touch* touch, Event* event) {
        send_layer_touch_event(layer, engine::kTouchEnded, touch, event);
    };
    listener->onTouchCancelled = [layer](Touch* touch, Event* event) {
        send_layer_touch_event(layer, engine::kTouchCancelled, touch, event);
    };
    return listener;
}

// One event carries all touches of a phase, and nothing is returned to the dispatcher, so touches
// cannot be claimed or swallowed in this mode.
EventListener* all_at_once_listener(Layer* layer) {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [layer](const std::vector<Touch*>& touches, Event* event) {
        send_layer_touches_event(layer, engine::kTouchBegan, touches, event);
    };
    listener->onTouchesMoved = [layer](const std::vector<Touch*>& touches, Event* event) {
        send_layer_touches_event(layer, engine::kTouchMoved, touches, event);
    };
    listener->onTouchesEnded = [layer](const std::vector<Touch*>& touches, Event* event) {
        send_layer_touches_event(layer, engine::kTouchEnded, touches, event);
    };
    listener->onTouchesCancelled = [layer](const std::vector<Touch*>& touches, Event* event) {
        send_layer_touches_event(layer, engine::kTouchCancelled, touches, event);
    };
    return listener;
}

// Only the dispatcher lets go of the listener; the entry in the state stays until the caller
// removes or overwrites it. An absent key passes null on.
void remove_listener(Layer* layer, const __Dictionary* state, const char* key) {
    layer->getEventDispatcher()->removeEventListener(object_of<EventListener>(state, key));
}

// Turns touch input on or off; on always installs a new listener of the
// stored mode, swallow flag and priority.
void set_layer_touch_enabled(Layer* layer, bool enabled) {
    // Reached with null when setTouchEnabled is called on nil.
    if (!layer) return;
    // A state is made even when turning touches off, so isTouchEnabled afterwards returns false
    // instead of nothing.
    __Dictionary* state = made_state_of(layer);
    set_flag(state, kTouchEnabled, enabled);
    // The old listener goes first, or turning touches on twice would deliver each touch twice.
    // Both keys are tried because the stored mode may already be the new one: after a change from
    // 0 to 1 the listener to remove is still under the all-at-once key.
    if (state->objectForKey(kOneByOneListener) || state->objectForKey(kAllAtOnceListener)) {
        remove_listener(layer, state, kOneByOneListener);
        remove_listener(layer, state, kAllAtOnceListener);
        state->removeObjectForKey(kOneByOneListener);
        state->removeObjectForKey(kAllAtOnceListener);
    }
    if (!enabled) return;
    // Mode 0 is all at once, and any other number is one by one.
    const bool oneByOne = number_of(state, kTouchMode) != 0;
    EventListener* listener =
        oneByOne ? one_by_one_listener(layer, flag_of(state, kSwallowTouches)) : all_at_once_listener(layer);
    // Priority 0 means scene-graph order, tied to the layer; any other value is used as a fixed
    // priority. A stored -1, for example, installs the listener with fixed priority -1.
    if (const int priority = number_of(state, kPriority))
        layer->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    else
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // Without this entry neither a later call nor the state's destructor could find the listener
    // to take it out.
    state->setObject(listener, oneByOne ? kOneByOneListener : kAllAtOnceListener);
}

// A changed touch setting rebuilds the listener while touch input is on.
void rebuild_touch_listener(Layer* layer, const __Dictionary* state) {
    // While touches are off a new setting is only stored; the next set_layer_touch_enabled with
    // true reads it.
    if (!flag_of(state, kTouchEnabled)) return;
    set_layer_touch_enabled(layer, false);
    set_layer_touch_enabled(layer, true);
}

// The value is stored before the rebuild because the new listener is made from the state. An equal
// value returns early and keeps the present listener; on a fresh state that includes 0, which then
// leaves no entry.
void change_number(Layer* layer, __Dictionary* state, const char* key, int value) {
    if (number_of(state, key) == value) return;
    set_number(state, key, value);
    rebuild_touch_listener(layer, state);
}

// Works as change_number does, with an absent flag counting as false.
void change_flag(Layer* layer, __Dictionary* state, const char* key, bool value) {
    if (flag_of(state, key) == value) return;
    set_flag(state, key, value);
    rebuild_touch_listener(layer, state);
}

Layer* layer_self(const Checks& check, const char* name) { return check.self<Layer>("cc.Layer", name); }

// Stores the settings and the handler but does not turn touches on; that takes setTouchEnabled.
// With a handler alone on a fresh layer, the mode goes from 0 to 1, the priority stays at its
// implied 0 and the swallow flag goes from false to true.
int registerScriptTouchHandler(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:registerScriptTouchHandler";
    Layer* layer = layer_self(check, name);
    const int argc = check.count_between(name, 1, 4, 1);
    // Index 1 is the layer itself, so the first argument is at index 2 and argument n at index n +
    // 1.
    const int handler = toluafix_store_function(L, 2, 0);
    const bool multiTouch = argc >= 2 && tolua_toboolean(L, 3, 0);
    const int priority = argc >= 3 ? truncate_to_int32(tolua_tonumber(L, 4, 0)) : 0;
    // A missing swallow argument means true, unlike the missing multi-touch argument, which means
    // false.
    const bool swallow = argc < 4 || tolua_toboolean(L, 5, 0);
    __Dictionary* state = made_state_of(layer);
    // The script's multi-touch flag is the inverse of the stored mode: true gives 0, false gives
    // 1. With touches on, each of these three calls that changes a value rebuilds the listener.
    change_number(layer, state, kTouchMode, multiTouch ? 0 : 1);
    change_number(layer, state, kPriority, priority);
    change_flag(layer, state, kSwallowTouches, swallow);
    ScriptHandlerMgr::getInstance()->setObjectHandler(layer, handler, ScriptHandlerMgr::HandlerType::LAYER_TOUCHES);
    return 0;
}

// Takes the input's listeners out of the dispatcher (their keys and the
// enabled flag stay) and lets go of its handler.
template <ScriptHandlerMgr::HandlerType kind>
int unregister_input(const Checks& check, const char* name, std::initializer_list<const char*> listenerKeys) {
    Layer* layer = layer_self(check, name);
    check.count(name, 0);
    // A layer without a state has no listeners to remove, but its handler is still cleared.
    // state_of is used so that unregistering makes no state.
    if (const __Dictionary* state = state_of(layer))
        for (const char* key : listenerKeys) remove_listener(layer, state, key);
    ScriptHandlerMgr::getInstance()->clearObjectHandler(layer, kind);
    return 0;
}

// Both touch keys are given because the listener of either mode may be installed.
int unregisterScriptTouchHandler(lua_State*, Checks& check) {
    return unregister_input<ScriptHandlerMgr::HandlerType::LAYER_TOUCHES>(
        check, "cc.Layer:unregisterScriptTouchHandler", {kOneByOneListener, kAllAtOnceListener});
}

// A constant because its name serves as a template argument in register_layer_extensions; the
// shared register_self_handler does the work.
constexpr SelfHandlerFunction kRegisterKeypadHandler{"cc.Layer", "cc.Layer:registerScriptKeypadHandler",
                                                     ScriptHandlerMgr::HandlerType::LAYER_KEYPAD};

int unregisterScriptKeypadHandler(lua_State*, Checks& check) {
    return unregister_input<ScriptHandlerMgr::HandlerType::LAYER_KEYPAD>(
        check, "cc.Layer:unregisterScriptKeypadHandler", {kKeyboardListener});
}

constexpr SelfHandlerFunction kRegisterAccelerateHandler{"cc.Layer", "cc.Layer:registerScriptAccelerateHandler",
                                                         ScriptHandlerMgr::HandlerType::LAYER_ACCELEROMETER};

int unregisterScriptAccelerateHandler(lua_State*, Checks& check) {
    return unregister_input<ScriptHandlerMgr::HandlerType::LAYER_ACCELEROMETER>(
        check, "cc.Layer:unregisterScriptAccelerateHandler", {kAccelerationListener});
}

int setTouchEnabled(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:setTouchEnabled";
    // Turning touches of no layer on or off does nothing.
    Layer* layer = lua_isnoneornil(L, 1) ? nullptr : layer_self(check, name);
    check.count(name, 1);
    set_layer_touch_enabled(layer, tolua_toboolean(L, 2, 0));
    return 0;
}

// A getter of the state: nothing when the layer has none.
template <class Push>
int read_state(lua_State* L, const Checks& check, const char* name, Push push) {
    // Reading goes through state_of, so asking about a layer leaves its user object untouched.
    Layer* layer = layer_self(check, name);
    check.count(name, 0);
    const __Dictionary* state = state_of(layer);
    // No value is pushed, so a script that assigns the result gets nil, which it can tell from a
    // stored false or 0.
    if (!state) return 0;
    push(L, state);
    return 1;
}

int read_flag(lua_State* L, const Checks& check, const char* name, const char* key) {
    return read_state(L, check, name, [key](lua_State* L, const __Dictionary* state) {
        lua_pushboolean(L, flag_of(state, key));
    });
}

// Reports the stored flag, not whether a listener is installed: it stays true after
// unregisterScriptTouchHandler.
int isTouchEnabled(lua_State* L, Checks& check) {
    return read_flag(L, check, "cc.Layer:isTouchEnabled", kTouchEnabled);
}

int isSwallowsTouches(lua_State* L, Checks& check) {
    return read_flag(L, check, "cc.Layer:isSwallowsTouches", kSwallowTouches);
}

int isKeyboardEnabled(lua_State* L, Checks& check) {
    return read_flag(L, check, "cc.Layer:isKeyboardEnabled", kKeyboardEnabled);
}

int isAccelerometerEnabled(lua_State* L, Checks& check) {
    return read_flag(L, check, "cc.Layer:isAccelerometerEnabled", kAccelerometerEnabled);
}

// Returns the number as stored, so a mode set to 5 reads back as 5 although it acts like 1.
int getTouchMode(lua_State* L, Checks& check) {
    return read_state(L, check, "cc.Layer:getTouchMode", [](lua_State* L, const __Dictionary* state) {
        lua_pushnumber(L, number_of(state, kTouchMode));
    });
}

int setTouchMode(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:setTouchMode";
    Layer* layer = layer_self(check, name);
    check.count(name, 1);
    change_number(layer, made_state_of(layer), kTouchMode, truncate_to_int32(tolua_tonumber(L, 2, 0)));
    return 0;
}

// Only the one-by-one listener uses the flag, but a change rebuilds the listener in either mode
// while touches are on.
int setSwallowsTouches(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:setSwallowsTouches";
    Layer* layer = layer_self(check, name);
    check.count(name, 1);
    change_flag(layer, made_state_of(layer), kSwallowTouches, tolua_toboolean(L, 2, 0));
    return 0;
}

// Turns an input with one listener on or off; on installs a new listener
// with the layer's scene-graph priority in place of the stored one.
template <class Install>
void set_input_enabled(Layer* layer, const char* enabledKey, const char* listenerKey, bool enabled,
                       Install install) {
    // The keyboard and the accelerometer share this path. The stored touch priority plays no part
    // in it.
    __Dictionary* state = made_state_of(layer);
    set_flag(state, enabledKey, enabled);
    // Removal comes before the early return, so it serves both turning off and replacing a
    // listener. The old entry stays in the state until the next listener overwrites it.
    remove_listener(layer, state, listenerKey);
    if (!enabled) return;
    // The listener is built only when turning on, so install is not called for a disabled input.
    EventListener* listener = install();
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    state->setObject(listener, listenerKey);
}

int setKeyboardEnabled(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:setKeyboardEnabled";
    Layer* layer = layer_self(check, name);
    check.count(name, 1);
    set_input_enabled(layer, kKeyboardEnabled, kKeyboardListener, tolua_toboolean(L, 2, 0), [layer] {
        auto* listener = engine::EventListenerKeyboard::create();
        // Presses reach no script; releases send the layer's keypad event.
        listener->onKeyPressed = [](engine::EventKeyboard::KeyCode, Event*) {};
        // The record takes the key code as a plain int, and the code comes before the layer,
        // unlike in the touch and accelerometer records.
        listener->onKeyReleased = [layer](engine::EventKeyboard::KeyCode code, Event*) {
            engine::LayerKeypadEventRecord data{static_cast<int>(code), layer};
            send(engine::KEYPAD_EVENT, &data);
        };
        return listener;
    });
    return 0;
}

int setAccelerometerEnabled(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:setAccelerometerEnabled";
    Layer* layer = layer_self(check, name);
    check.count(name, 1);
    const bool enabled = tolua_toboolean(L, 2, 0);
    // The device switch names no layer: it follows the latest call from whichever layer, while the
    // flag and the listener below belong to this layer.
    engine::Device::setAccelerometerEnabled(enabled);
    set_input_enabled(layer, kAccelerometerEnabled, kAccelerationListener, enabled, [layer] {
        return engine::EventListenerAcceleration::create([layer](engine::Acceleration* acceleration, Event*) {
            engine::LayerAccelerometerEventRecord data{layer, acceleration};
            send(engine::ACCELEROMETER_EVENT, &data);
        });
    });
    return 0;
}

int setAccelerometerInterval(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Layer:setAccelerometerInterval";
    // Called only to check the self argument; the interval goes to the device and is not kept in
    // the layer's state.
    layer_self(check, name);
    check.count(name, 1);
    engine::Device::setAccelerometerInterval(static_cast<float>(tolua_tonumber(L, 2, 0)));
    return 0;
}

}  // namespace

// The functions above are local to this file, so scripts reach them only through the names in this
// table. The two register entries for keypad and accelerometer are instances of the shared
// template, each with its own constant.
void register_layer_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Layer", {
        {"registerScriptTouchHandler", bound<registerScriptTouchHandler>},
        {"unregisterScriptTouchHandler", bound<unregisterScriptTouchHandler>},
        {"registerScriptKeypadHandler", bound<register_self_handler<Layer, kRegisterKeypadHandler>>},
        {"unregisterScriptKeypadHandler", bound<unregisterScriptKeypadHandler>},
        {"registerScriptAccelerateHandler", bound<register_self_handler<Layer, kRegisterAccelerateHandler>>},
        {"unregisterScriptAccelerateHandler", bound<unregisterScriptAccelerateHandler>},
        {"setTouchEnabled", bound<setTouchEnabled>},
        {"isTouchEnabled", bound<isTouchEnabled>},
        {"setTouchMode", bound<setTouchMode>},
        {"getTouchMode", bound<getTouchMode>},
        {"setSwallowsTouches", bound<setSwallowsTouches>},
        {"isSwallowsTouches", bound<isSwallowsTouches>},
        {"setKeyboardEnabled", bound<setKeyboardEnabled>},
        {"isKeyboardEnabled", bound<isKeyboardEnabled>},
        {"setAccelerometerEnabled", bound<setAccelerometerEnabled>},
        {"isAccelerometerEnabled", bound<isAccelerometerEnabled>},
        {"setAccelerometerInterval", bound<setAccelerometerInterval>},
    });
}
