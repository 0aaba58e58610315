/*
 * Builds the concrete listeners and connects the single onEvent entry to their typed callbacks.
 * For non-touch kinds, init installs a lambda that casts the event and calls the matching
 * callback; the casts are unchecked and rely on each id receiving only its own event type. Touch
 * listeners install none, because the dispatcher calls their callbacks directly. Each clone goes
 * through create, so the copy gets a lambda bound to itself.
 */
#include "engine/core/EventListener.h"

#include "engine/core/Event.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventMouse.h"

namespace engine {

namespace {
// Ends the factory's ownership either way: a failed listener is released, and a good one goes to
// the autorelease pool, so a caller who wants to keep it must retain or register it.
template <class T>
T* autoreleasedOrNull(T* listener, bool initialised) {
    if (!initialised) {
        listener->release();
        return nullptr;
    }
    listener->autorelease();
    return listener;
}
}  // namespace

// Leaves the listener unregistered and paused; the dispatcher decides the paused state when it is
// added. An empty callback is accepted, and onEvent then does nothing.
bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback) {
    _type = type;
    _listenerID = listenerID;
    _onEvent = callback;
    _isRegistered = false;
    _paused = true;
    _isEnabled = true;
    return true;
}

// Custom events use their names as ids in the same string space, so an event name must differ from
// these.
const std::string EventListenerTouchOneByOne::LISTENER_ID = "__engine_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__engine_touch_all_at_once";
const std::string EventListenerKeyboard::LISTENER_ID = "__engine_keyboard";
const std::string EventListenerMouse::LISTENER_ID = "__engine_mouse";
const std::string EventListenerAcceleration::LISTENER_ID = "__engine_acceleration";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    return autoreleasedOrNull(listener, listener->init());
}

bool EventListenerTouchOneByOne::init() { return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr); }

// Only a began callback can claim a touch, and the other phases go to claimed touches alone, so
// without it the listener would never be called.
bool EventListenerTouchOneByOne::checkAvailable() { return static_cast<bool>(onTouchBegan); }

// Copies the callbacks and the swallow setting but not the claims, the registration or the node,
// so the copy starts with no touches and can be added separately.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_needSwallow = _needSwallow;
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    return autoreleasedOrNull(listener, listener->init());
}

bool EventListenerTouchAllAtOnce::init() { return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr); }

// Any one callback is enough, since these listeners get each phase without claiming a touch first.
bool EventListenerTouchAllAtOnce::checkAvailable() {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    EventListenerTouchAllAtOnce* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    return autoreleasedOrNull(listener, listener->init());
}

bool EventListenerKeyboard::init() {
    // The lambda captures this and reads the callbacks when an event arrives, so they can be
    // assigned or replaced after create. It must not be copied to another listener, where it would
    // still call this one.
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* keyboard = static_cast<EventKeyboard*>(event);
        auto& callback = keyboard->isPressed() ? onKeyPressed : onKeyReleased;
        if (callback) callback(keyboard->getKeyCode(), event);
    });
}

bool EventListenerKeyboard::checkAvailable() { return onKeyPressed || onKeyReleased; }

EventListenerKeyboard* EventListenerKeyboard::clone() {
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    return autoreleasedOrNull(listener, listener->init());
}

bool EventListenerMouse::init() {
    return EventListener::init(Type::MOUSE, LISTENER_ID, [this](Event* event) {
        auto* mouse = static_cast<EventMouse*>(event);
        switch (mouse->getMouseEventType()) {
            case EventMouse::MouseEventType::MOUSE_DOWN:
                if (onMouseDown) onMouseDown(mouse);
                break;
            case EventMouse::MouseEventType::MOUSE_UP:
                if (onMouseUp) onMouseUp(mouse);
                break;
            case EventMouse::MouseEventType::MOUSE_MOVE:
                if (onMouseMove) onMouseMove(mouse);
                break;
            case EventMouse::MouseEventType::MOUSE_SCROLL:
                if (onMouseScroll) onMouseScroll(mouse);
                break;
            // An event without a mouse action calls nothing.
            case EventMouse::MouseEventType::MOUSE_NONE:
                break;
        }
    });
}

EventListenerMouse* EventListenerMouse::clone() {
    EventListenerMouse* copy = create();
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

EventListenerAcceleration* EventListenerAcceleration::create(const Callback& callback) {
    auto* listener = new EventListenerAcceleration();
    return autoreleasedOrNull(listener, listener->init(callback));
}

// The callback is stored in the public member and tested at each event, so replacing or emptying
// it later takes effect at once.
bool EventListenerAcceleration::init(const Callback& callback) {
    onAccelerationEvent = callback;
    return EventListener::init(Type::ACCELERATION, LISTENER_ID, [this](Event* event) {
        if (onAccelerationEvent)
            onAccelerationEvent(static_cast<EventAcceleration*>(event)->getAcceleration(), event);
    });
}

EventListenerAcceleration* EventListenerAcceleration::clone() { return create(onAccelerationEvent); }

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    auto* listener = new EventListenerCustom();
    return autoreleasedOrNull(listener, listener->init(eventName, callback));
}

// The event name itself becomes the listener id, which is what the dispatcher looks up: a listener
// created for "score" hears dispatchCustomEvent("score"), with upper and lower case kept distinct.
bool EventListenerCustom::init(const ListenerID& eventName, const Callback& callback) {
    _onCustomEvent = callback;
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    });
}

// The id is the event name, so passing it back to create makes the copy listen to the same event.
EventListenerCustom* EventListenerCustom::clone() { return create(_listenerID, _onCustomEvent); }

}  // namespace engine
