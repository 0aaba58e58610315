#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers events to the listeners registered for them. For one event the
// listeners run in this order: fixed priorities below 0 (lowest first), then
// the scene-graph listeners of the running scene from the topmost node down,
// then fixed priorities above 0. Disabled and paused listeners are skipped;
// a listener of a node that is not running is paused. The dispatcher holds
// a reference on each listener; listeners added or removed while an event is
// being dispatched take effect for the next event.
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);
    bool hasEventListener(const EventListener::ListenerID& listenerID) const;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    virtual void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    // The active listeners of one id, in dispatch order.
    std::vector<EventListener*> orderedListeners(const EventListener::ListenerID& listenerID) const;
    void dispatchTouchEvent(EventTouch* event);
    void addListener(EventListener* listener);
    template <class Predicate>
    void removeListenersIf(Predicate predicate);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    void finishDispatch();

    std::vector<EventListener*> _listeners;
    std::vector<EventListener*> _toAdd;
    std::vector<EventListener*> _toRelease;
    int _inDispatch = 0;
    bool _enabled = true;
};

}  // namespace engine
