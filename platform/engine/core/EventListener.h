#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/EventKeyboard.h"

namespace engine {

class Event;
class EventCustom;
class EventMouse;
class Node;
class Touch;

// Receives the events of one listener id from the event dispatcher, either
// with a fixed priority or with the scene-graph priority of a node.
class EventListener : public Ref {
public:
    enum class Type {
        UNKNOWN,
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        MOUSE,
        ACCELERATION,
        FOCUS,
        GAME_CONTROLLER,
        CUSTOM,
    };
    using ListenerID = std::string;

    // Whether the listener has what it needs to be added.
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() = 0;

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }

    // The dispatcher's bookkeeping.
    void setPaused(bool paused) { _paused = paused; }
    bool isPaused() const { return _paused; }
    void setRegistered(bool registered) { _isRegistered = registered; }
    bool isRegistered() const { return _isRegistered; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }
    int getFixedPriority() const { return _fixedPriority; }
    void setAssociatedNode(Node* node) { _node = node; }
    Node* getAssociatedNode() const { return _node; }

    // Runs the listener's callback for a non-touch event.
    void onEvent(Event* event) {
        if (_onEvent) _onEvent(event);
    }

protected:
    EventListener() = default;
    bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

    std::function<void(Event*)> _onEvent;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isRegistered = false;
    bool _paused = true;
    bool _isEnabled = true;
    int _fixedPriority = 0;
    Node* _node = nullptr;
};

// One touch at a time. A touch whose "began" callback answers true is
// claimed: only this listener gets its later phases, and a swallowing
// listener hides it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() = default;
    bool init();

    void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    bool checkAvailable() override;
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    // Touches claimed on "began", until they end or are cancelled.
    std::vector<Touch*> _claimedTouches;
    bool _needSwallow = false;
};

// All touches of an event at once (those that no one-by-one listener swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() = default;
    bool init();

    bool checkAvailable() override;
    EventListenerTouchAllAtOnce* clone() override;

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();
    EventListenerKeyboard() = default;
    bool init();

    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

class EventListenerMouse : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerMouse* create();
    EventListenerMouse() = default;
    bool init();

    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseScroll;
};

class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;
    using Callback = std::function<void(Acceleration*, Event*)>;

    static EventListenerAcceleration* create(const Callback& callback);
    EventListenerAcceleration() = default;
    bool init(const Callback& callback);

    bool checkAvailable() override { return static_cast<bool>(onAccelerationEvent); }
    EventListenerAcceleration* clone() override;

    Callback onAccelerationEvent;
};

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    EventListenerCustom() = default;
    bool init(const ListenerID& eventName, const Callback& callback);

    bool checkAvailable() override { return static_cast<bool>(_onCustomEvent); }
    EventListenerCustom* clone() override;

private:
    Callback _onCustomEvent;
};

}  // namespace engine
