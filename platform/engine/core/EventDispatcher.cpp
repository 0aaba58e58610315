/*
 * Registers listeners and hands each event to the matching ones in priority order. Adding,
 * removing and dispatching share the depth counter _inDispatch: while it is above zero, new
 * listeners wait in _toAdd, and removed ones leave a null slot in _listeners and their reference
 * in _toRelease. finishDispatch settles both when the outermost dispatch ends. Touch events take a
 * path of their own with claims and swallowing, while the other types go through the listener's
 * onEvent.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventListenerFocus.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Checked when the ordered list is built and again just before each call, because an earlier
// callback may have disabled, paused or removed the listener in between.
bool isActive(const EventListener* listener) {
    return listener->isEnabled() && !listener->isPaused() && listener->isRegistered();
}

// Null means that the type has no single id: custom events are matched by name, touches use two
// ids in dispatchTouchEvent, and game controller events are delivered to nobody.
const char* listenerIdFor(Event::Type type) {
    switch (type) {
        case Event::Type::KEYBOARD:
            return EventListenerKeyboard::LISTENER_ID.c_str();
        case Event::Type::ACCELERATION:
            return EventListenerAcceleration::LISTENER_ID.c_str();
        case Event::Type::MOUSE:
            return EventListenerMouse::LISTENER_ID.c_str();
        case Event::Type::FOCUS:
            return EventListenerFocus::LISTENER_ID.c_str();
        default:
            return nullptr;
    }
}
}  // namespace

// Listeners waiting in _toAdd hold a reference as well, so both lists are released. Clearing the
// flag lets a listener that outlives this dispatcher be registered again.
EventDispatcher::~EventDispatcher() {
    for (auto* list : {&_listeners, &_toAdd})
        for (EventListener* listener : *list)
            if (listener) {
                listener->setRegistered(false);
                listener->release();
            }
}

// The reference taken here is given back on removal or in the destructor. The registered flag is
// set even while the listener waits in _toAdd, so adding it a second time is refused. Waiting
// there keeps it out of the all-at-once list, which is built after the one-by-one callbacks of the
// same event have run.
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->setRegistered(true);
    (_inDispatch > 0 ? _toAdd : _listeners).push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT(listener && node, "addEventListenerWithSceneGraphPriority: null listener or node");
    if (!listener || !node) return;
    ENGINE_ASSERT(listener->checkAvailable(), "Invalid listener: it has no callback");
    ENGINE_ASSERT(!listener->isRegistered(), "The listener has been registered");
    if (!listener->checkAvailable() || listener->isRegistered()) return;
    listener->setAssociatedNode(node);
    // Priority 0 is what puts a listener into the scene-graph group of orderedListeners.
    listener->setFixedPriority(0);
    // This only records the state at the time of the call; later changes must come through the
    // pause and resume methods.
    listener->setPaused(!node->isRunning());
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_ASSERT(listener != nullptr, "addEventListenerWithFixedPriority: null listener");
    if (!listener) return;
    ENGINE_ASSERT(fixedPriority != 0, "0 is reserved for scene-graph priority");
    ENGINE_ASSERT(listener->checkAvailable(), "Invalid listener: it has no callback");
    ENGINE_ASSERT(!listener->isRegistered(), "The listener has been registered");
    if (fixedPriority == 0 || !listener->checkAvailable() || listener->isRegistered()) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    // EventListener::init leaves a listener paused, and without a node there is nothing to resume
    // it later, so it must be made active here.
    listener->setPaused(false);
    addListener(listener);
}

// Priority 1 places the listener after the scene-graph ones. The returned pointer is autoreleased,
// so beyond that it lives on the reference taken by the registration.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

template <class Predicate>
void EventDispatcher::removeListenersIf(Predicate predicate) {
    auto take = [&](std::vector<EventListener*>& list, bool deferred) {
        for (auto it = list.begin(); it != list.end();) {
            EventListener* listener = *it;
            if (!listener || !listener->isRegistered() || !predicate(listener)) {
                ++it;
                continue;
            }
            // With the flag cleared, isActive fails, so a dispatch in progress passes over the
            // listener from now on.
            listener->setRegistered(false);
            listener->setAssociatedNode(nullptr);
            if (deferred) {
                // The walk in progress may still hold it: release it when the dispatch ends.
                _toRelease.push_back(listener);
                *it = nullptr;
                ++it;
            } else {
                it = list.erase(it);
                listener->release();
            }
        }
    };
    take(_listeners, _inDispatch > 0);
    // orderedListeners reads only _listeners, so no walk can hold a listener from _toAdd and it is
    // released at once, even during a dispatch.
    take(_toAdd, false);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) removeListenersIf([listener](EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    removeListenersIf([type](EventListener* l) { return l->getType() == type; });
}

// Each node of the subtree costs one pass over both lists, so the recursive form grows with nodes
// times listeners.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    removeListenersIf([target](EventListener* l) { return l->getAssociatedNode() == target; });
    if (recursive)
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName) {
    removeListenersIf([&](EventListener* l) {
        return l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == customEventName;
    });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersIf([](EventListener*) { return true; });
}

// Listeners in _toAdd are included so that they have the right state when they are merged. A pause
// also affects the current dispatch, since isActive is asked before each call.
void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    for (auto* list : {&_listeners, &_toAdd})
        for (EventListener* listener : *list)
            if (listener && listener->getAssociatedNode() == target) listener->setPaused(paused);
    if (recursive)
        for (Node* child : target->getChildren()) setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

// Priority 0 is refused because orderedListeners would then treat the listener as a scene-graph
// one and, finding no node for it, drop it. Nothing is re-sorted here, since the order is worked
// out anew for each event.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->getAssociatedNode() || fixedPriority == 0) return;
    listener->setFixedPriority(fixedPriority);
}

// Paused, disabled and still waiting listeners count too, so a true result does not mean that an
// event would be heard now.
bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const {
    for (const auto* list : {&_listeners, &_toAdd})
        for (EventListener* listener : *list)
            if (listener && listener->isRegistered() && listener->getListenerID() == listenerID) return true;
    return false;
}

// Returns a separate list, so callbacks can change the registrations while the caller walks it.
// Stable sorting keeps equal priorities in the order they were added: priorities 5, -1, 0, -3, 5
// come out as -3, -1, 0, then the two fives as added.
std::vector<EventListener*> EventDispatcher::orderedListeners(const EventListener::ListenerID& listenerID) const {
    std::vector<EventListener*> below, sceneGraph, above;
    for (EventListener* listener : _listeners) {
        if (!listener || listener->getListenerID() != listenerID || !isActive(listener)) continue;
        const int priority = listener->getFixedPriority();
        (priority < 0 ? below : priority > 0 ? above : sceneGraph).push_back(listener);
    }
    auto byPriority = [](EventListener* a, EventListener* b) { return a->getFixedPriority() < b->getFixedPriority(); };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    if (!sceneGraph.empty()) {
        // Higher in the drawing order means earlier in the dispatch.
        std::unordered_map<Node*, int> drawIndex;
        // Without a running scene the map stays empty, and the scene-graph listeners are all
        // dropped below, as are those whose node the visit did not reach.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            int next = 0;
            scene->visitInDrawOrder([&](Node* node) { drawIndex[node] = next++; });
        }
        std::vector<EventListener*> inScene;
        for (EventListener* listener : sceneGraph)
            if (drawIndex.count(listener->getAssociatedNode())) inScene.push_back(listener);
        // The larger index goes first: with nodes visited as 0, 1, 2, the listener of node 2 is
        // called before that of node 0. Several listeners on one node keep the order in which they
        // were added.
        std::stable_sort(inScene.begin(), inScene.end(), [&](EventListener* a, EventListener* b) {
            return drawIndex[a->getAssociatedNode()] > drawIndex[b->getAssociatedNode()];
        });
        sceneGraph.swap(inScene);
    }

    std::vector<EventListener*> ordered;
    ordered.reserve(below.size() + sceneGraph.size() + above.size());
    for (auto* part : {&below, &sceneGraph, &above}) ordered.insert(ordered.end(), part->begin(), part->end());
    return ordered;
}

// A callback may dispatch another event, so only the outermost call cleans up; the outer walks
// still hold pointers to listeners removed in the inner ones.
void EventDispatcher::finishDispatch() {
    if (--_inDispatch > 0) return;
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), nullptr), _listeners.end());
    _listeners.insert(_listeners.end(), _toAdd.begin(), _toAdd.end());
    _toAdd.clear();
    std::vector<EventListener*> released;
    // A release can destroy a listener and whatever its callbacks captured, and those destructors
    // may call the dispatcher again. The local vector keeps this loop apart from changes to
    // _toRelease.
    released.swap(_toRelease);
    for (EventListener* listener : released) listener->release();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || !event) return;
    // Raised before either path and lowered once in finishDispatch, which is why
    // dispatchTouchEvent can return early without cleaning up.
    ++_inDispatch;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
        // A custom event is heard by its name, the empty name included.
        const bool custom = event->getType() == Event::Type::CUSTOM;
        const char* id = listenerIdFor(event->getType());
        // A std::string must not be built from a null pointer, so a missing id becomes empty here;
        // the next check keeps such an event from reaching listeners of the empty name.
        const std::string listenerID = custom ? static_cast<EventCustom*>(event)->getEventName() : std::string(id ? id : "");
        if (custom || id)
            for (EventListener* listener : orderedListeners(listenerID)) {
                if (!isActive(listener)) continue;
                event->setCurrentTarget(listener->getAssociatedNode());
                listener->onEvent(event);
                if (event->isStopped()) break;
            }
    }
    finishDispatch();
}

// Offers each touch to the one-by-one listeners first, then passes what was not swallowed to the
// all-at-once listeners together. With touches A and B, if a swallowing listener claims A, the
// second group receives only B.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // A copy, so swallowing shortens this list while the event keeps all its touches.
    std::vector<Touch*> remaining = event->getTouches();

    std::vector<EventListener*> oneByOne = orderedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : oneByOne) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!isActive(listener)) continue;
            event->setCurrentTarget(listener->getAssociatedNode());
            bool claimed = false;
            auto& claimedTouches = listener->_claimedTouches;
            if (code == Code::BEGAN) {
                if (listener->onTouchBegan) {
                    // A listener that removed itself cannot claim.
                    claimed = listener->onTouchBegan(touch, event) && listener->isRegistered();
                    if (claimed) claimedTouches.push_back(touch);
                }
            } else if (std::find(claimedTouches.begin(), claimedTouches.end(), touch) != claimedTouches.end()) {
                // Claims are matched by pointer, so the later phases must arrive with the same
                // Touch object that began.
                claimed = true;
                const auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                                       : code == Code::ENDED ? listener->onTouchEnded
                                                             : listener->onTouchCancelled;
                if (callback) callback(touch, event);
                // A finished touch gives up its claim before the stop check below, so the claim
                // ends even if the callback stopped the event.
                if (code != Code::MOVED)
                    claimedTouches.erase(std::remove(claimedTouches.begin(), claimedTouches.end(), touch),
                                         claimedTouches.end());
            }
            // Stopping ends the whole event: the other touches and the all-at-once listeners get
            // nothing more.
            if (event->isStopped()) return;
            if (claimed && listener->isSwallowTouches()) {
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                // Leaves the listener loop for this touch only; the next touch starts again with
                // the first listener.
                break;
            }
        }
    }

    if (remaining.empty()) return;
    // Ordered only now, so listeners paused or removed by the one-by-one callbacks are already
    // left out.
    for (EventListener* base : orderedListeners(EventListenerTouchAllAtOnce::LISTENER_ID)) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!isActive(listener)) continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        const auto& callback = code == Code::BEGAN   ? listener->onTouchesBegan
                               : code == Code::MOVED ? listener->onTouchesMoved
                               : code == Code::ENDED ? listener->onTouchesEnded
                                                     : listener->onTouchesCancelled;
        if (callback) callback(remaining, event);
        if (event->isStopped()) return;
    }
}

// The event lives on the stack, so a callback must not keep its pointer after returning. The user
// data is passed through as it is and stays the caller's to manage.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

}  // namespace engine
