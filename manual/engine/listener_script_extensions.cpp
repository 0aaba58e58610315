// The hand-written functions of the event listener classes: their creators,
// handler registrations and clones. A phase's callback captures its listener
// and its handler kind and looks the handler up at every call, so a new
// registration of a kind takes effect without a new callback.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventMouse.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"

using binding::bound;
using binding::Checks;
using engine::Event;
using engine::EventMouse;
using engine::HandlerEventRecord;
using engine::Touch;
using Kind = engine::ScriptHandlerMgr::HandlerType;

namespace {

// Handlers are kept under the listener's address as an engine object, the
// key under which the engine reports the listener's end.
void* owner_key(engine::EventListener* listener) { return static_cast<engine::Ref*>(listener); }

int dispatch(engine::EventListener* listener, Kind kind, void* value) {
    HandlerEventRecord record{owner_key(listener), value};
    return engine::LuaEngine::getInstance()->dispatchHandlerEvent(static_cast<int>(kind), &record);
}

// The listener once its init took the callback; a listener whose init failed
// is released and null returned.
template <class Listener>
Listener* kept_if_initialised(Listener* listener, bool initialised) {
    if (!initialised) {
        listener->release();
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

// Factories of the two listeners whose only callback dispatches a fixed kind.

engine::EventListenerCustom* create_script_custom_listener(const std::string& eventName) {
    auto* listener = new engine::EventListenerCustom();
    return kept_if_initialised(listener, listener->init(eventName, [listener](engine::EventCustom* event) {
        dispatch(listener, Kind::EVENT_CUSTOM_LISTENER, event);
    }));
}

engine::EventListenerAcceleration* create_script_acceleration_listener() {
    auto* listener = new engine::EventListenerAcceleration();
    return kept_if_initialised(listener, listener->init([listener](engine::Acceleration* acceleration, Event* event) {
        engine::AccelerationEventRecord record{acceleration, event};
        dispatch(listener, Kind::EVENT_ACCELERATION, &record);
    }));
}

// A phase keeps the callback it was given first: it already dispatches the
// kind, and a handler that registers again from inside that callback must
// not replace the callback that is running.
template <class Slot, class Callback>
void install(Slot& slot, Callback callback) {
    if (!slot) slot = callback;
}

// The four listener classes whose phases scripts choose: per class its Lua
// names, its kinds (in the order a clone copies them) and the callback of
// each phase.

struct KeyboardListener {
    using Listener = engine::EventListenerKeyboard;
    static constexpr char type[] = "cc.EventListenerKeyboard";
    static constexpr char create_name[] = "cc.EventListenerKeyboard:create";
    static constexpr char register_name[] = "cc.EventListenerKeyboard:registerScriptHandler";
    static constexpr char clone_name[] = "cc.EventListenerKeyboard:clone";
    static constexpr Kind kinds[] = {Kind::EVENT_KEY_PRESSED, Kind::EVENT_KEY_RELEASED};

    static void set_phase(Listener* listener, Kind kind) {
        auto callback = [listener, kind](engine::EventKeyboard::KeyCode code, Event* event) {
            engine::KeyboardEventRecord record{static_cast<int>(code), event};
            dispatch(listener, kind, &record);
        };
        install(kind == Kind::EVENT_KEY_PRESSED ? listener->onKeyPressed : listener->onKeyReleased, callback);
    }
};

struct TouchOneByOneListener {
    using Listener = engine::EventListenerTouchOneByOne;
    static constexpr char type[] = "cc.EventListenerTouchOneByOne";
    static constexpr char create_name[] = "cc.EventListenerTouchOneByOne:create";
    static constexpr char register_name[] = "cc.EventListenerTouchOneByOne:registerScriptHandler";
    static constexpr char clone_name[] = "cc.EventListenerTouchOneByOne:clone";
    static constexpr Kind kinds[] = {Kind::EVENT_TOUCH_BEGIN, Kind::EVENT_TOUCH_MOVE, Kind::EVENT_TOUCH_END,
                                     Kind::EVENT_TOUCH_CANCEL};

    static void set_phase(Listener* listener, Kind kind) {
        if (kind == Kind::EVENT_TOUCH_BEGIN) {
            // The one result the engine reads: whether the touch is claimed.
            install(listener->onTouchBegan, [listener, kind](Touch* touch, Event* event) {
                engine::TouchEventRecord record{touch, event};
                return dispatch(listener, kind, &record) != 0;
            });
            return;
        }
        auto callback = [listener, kind](Touch* touch, Event* event) {
            engine::TouchEventRecord record{touch, event};
            dispatch(listener, kind, &record);
        };
        install(kind == Kind::EVENT_TOUCH_MOVE  ? listener->onTouchMoved
                : kind == Kind::EVENT_TOUCH_END ? listener->onTouchEnded
                                                : listener->onTouchCancelled,
                callback);
    }
};

struct TouchAllAtOnceListener {
    using Listener = engine::EventListenerTouchAllAtOnce;
    static constexpr char type[] = "cc.EventListenerTouchAllAtOnce";
    static constexpr char create_name[] = "cc.EventListenerTouchAllAtOnce:create";
    static constexpr char register_name[] = "cc.EventListenerTouchAllAtOnce:registerScriptHandler";
    static constexpr char clone_name[] = "cc.EventListenerTouchAllAtOnce:clone";
    static constexpr Kind kinds[] = {Kind::EVENT_MULTI_TOUCH_BEGIN, Kind::EVENT_MULTI_TOUCH_MOVE,
                                     Kind::EVENT_MULTI_TOUCH_END, Kind::EVENT_MULTI_TOUCH_CANCEL};

    static void set_phase(Listener* listener, Kind kind) {
        auto callback = [listener, kind](const std::vector<Touch*>& touches, Event* event) {
            engine::TouchesEventRecord record{touches, event};
            dispatch(listener, kind, &record);
        };
        install(kind == Kind::EVENT_MULTI_TOUCH_BEGIN  ? listener->onTouchesBegan
                : kind == Kind::EVENT_MULTI_TOUCH_MOVE ? listener->onTouchesMoved
                : kind == Kind::EVENT_MULTI_TOUCH_END  ? listener->onTouchesEnded
                                                       : listener->onTouchesCancelled,
                callback);
    }
};

struct MouseListener {
    using Listener = engine::EventListenerMouse;
    static constexpr char type[] = "cc.EventListenerMouse";
    static constexpr char create_name[] = "cc.EventListenerMouse:create";
    static constexpr char register_name[] = "cc.EventListenerMouse:registerScriptHandler";
    static constexpr char clone_name[] = "cc.EventListenerMouse:clone";
    // Down, move, scroll, up: the order in which a clone takes its new ids.
    static constexpr Kind kinds[] = {Kind::EVENT_MOUSE_PRESS, Kind::EVENT_MOUSE_MOTION, Kind::EVENT_MOUSE_WHEEL,
                                     Kind::EVENT_MOUSE_RELEASE};

    static void set_phase(Listener* listener, Kind kind) {
        auto callback = [listener, kind](EventMouse* event) {
            engine::MouseEventRecord record{event};
            dispatch(listener, kind, &record);
        };
        install(kind == Kind::EVENT_MOUSE_PRESS    ? listener->onMouseDown
                : kind == Kind::EVENT_MOUSE_RELEASE ? listener->onMouseUp
                : kind == Kind::EVENT_MOUSE_MOTION  ? listener->onMouseMove
                                                    : listener->onMouseScroll,
                callback);
    }
};

template <class Class>
bool is_kind_of(Kind kind) {
    for (const Kind own : Class::kinds)
        if (own == kind) return true;
    return false;
}

template <class Class>
int create_listener(lua_State* L, Checks& check) {
    check.count(Class::create_name, 0);
    typename Class::Listener* listener = Class::Listener::create();
    if (!listener) return 0;
    push_object(L, Class::type, listener);
    return 1;
}

template <class Class>
int register_phase_handler(lua_State* L, Checks& check) {
    auto* listener = check.self<typename Class::Listener>(Class::type, Class::register_name);
    check.count(Class::register_name, 2);
    const int handler = toluafix_store_function(L, 2, 0);
    const auto kind = static_cast<Kind>(truncate_to_int32(tolua_tonumber(L, 3, 0)));
    if (!is_kind_of<Class>(kind)) {
        // Nothing would ever call or release it.
        if (handler) toluafix_drop_function(L, handler);
        return 0;
    }
    engine::ScriptHandlerMgr::getInstance()->setObjectHandler(owner_key(listener), handler, kind);
    Class::set_phase(listener, kind);
    return 0;
}

// The source's handler of the kind, under a new id of the target's, with
// the phase's callback; nothing when the source has none.
template <class Class>
void copy_phase_handler(typename Class::Listener* source, typename Class::Listener* target, Kind kind) {
    engine::ScriptHandlerMgr* handlers = engine::ScriptHandlerMgr::getInstance();
    const int handler = handlers->findObjectHandler(owner_key(source), kind);
    if (!handler) return;
    const int copy = engine::ScriptEngineManager::getInstance()->getScriptEngine()->copyHandler(handler);
    if (copy <= 0) return;
    handlers->setObjectHandler(owner_key(target), copy, kind);
    Class::set_phase(target, kind);
}

template <class Class>
int clone_listener(lua_State* L, Checks& check) {
    auto* source = check.self<typename Class::Listener>(Class::type, Class::clone_name);
    check.count(Class::clone_name, 0);
    typename Class::Listener* copy = Class::Listener::create();
    if (!copy) return 0;
    for (const Kind kind : Class::kinds) copy_phase_handler<Class>(source, copy, kind);
    if constexpr (std::is_same_v<typename Class::Listener, engine::EventListenerTouchOneByOne>)
        copy->setSwallowTouches(source->isSwallowTouches());
    push_object(L, Class::type, copy);
    return 1;
}

template <class Class>
void register_phase_listener(lua_State* L) {
    binding::extend_class(L, Class::type, {
        {"create", bound<create_listener<Class>>},
        {"registerScriptHandler", bound<register_phase_handler<Class>>},
        {"clone", bound<clone_listener<Class>>},
    });
}

// A listener the factory could not make keeps no handler.
void set_listener_handler(lua_State* L, engine::EventListener* listener, int handler, Kind kind) {
    if (listener)
        engine::ScriptHandlerMgr::getInstance()->setObjectHandler(owner_key(listener), handler, kind);
    else if (handler)
        toluafix_drop_function(L, handler);
}

int create_custom_listener(lua_State* L, Checks& check) {
    check.count("cc.EventListenerCustom:create", 2);
    const std::string eventName = read_text_or_empty(L, 2, "");
    const int handler = toluafix_store_function(L, 3, 0);
    engine::EventListenerCustom* listener = create_script_custom_listener(eventName);
    set_listener_handler(L, listener, handler, Kind::EVENT_CUSTOM_LISTENER);
    push_object(L, "cc.EventListenerCustom", listener);
    return 1;
}

int create_acceleration_listener(lua_State* L, Checks& check) {
    check.count("cc.EventListenerAcceleration:create", 1);
    const int handler = toluafix_store_function(L, 2, 0);
    engine::EventListenerAcceleration* listener = create_script_acceleration_listener();
    set_listener_handler(L, listener, handler, Kind::EVENT_ACCELERATION);
    push_object(L, "cc.EventListenerAcceleration", listener);
    return 1;
}

}  // namespace

void register_event_listener_keyboard_extensions(lua_State* L) { register_phase_listener<KeyboardListener>(L); }
void register_event_listener_touch_one_by_one_extensions(lua_State* L) {
    register_phase_listener<TouchOneByOneListener>(L);
}
void register_event_listener_touch_all_at_once_extensions(lua_State* L) {
    register_phase_listener<TouchAllAtOnceListener>(L);
}
void register_event_listener_mouse_extensions(lua_State* L) { register_phase_listener<MouseListener>(L); }
void register_event_listener_custom_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerCustom", {{"create", bound<create_custom_listener>}});
}
void register_event_listener_acceleration_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerAcceleration", {{"create", bound<create_acceleration_listener>}});
}
