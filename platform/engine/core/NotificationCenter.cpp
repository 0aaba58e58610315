/*
 * Delivers named notifications to registered observers, native callbacks and script handlers
 * alike, through one shared center. Registration adds an observer to a list that then owns it, and
 * a repeat of the same target, name and sender is ignored. Posting calls the matching native
 * observers directly, but only notes that script observers exist and afterwards asks the script
 * engine once to run the handler for that name.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/base/ScriptSupport.h"

namespace engine {

namespace {
// Returns a reference to the pointer itself, so creation and destruction can both assign through
// it.
__NotificationCenter*& instance() {
    static __NotificationCenter* center = nullptr;
    return center;
}
}  // namespace

NotificationObserver::NotificationObserver(Ref* target, const Callback& callback, const std::string& name,
                                           Ref* sender)
    : _target(target), _callback(callback), _name(name), _sender(sender) {}

// The observer owns its script handler, so the handler is dropped when the last reference to the
// observer goes; zero means it has none.
NotificationObserver::~NotificationObserver() {
    if (_handler == 0) return;
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->dropHandler(_handler);
}

// A null sender is replaced by the one the observer was registered with.
void NotificationObserver::performCallback(Ref* sender) {
    if (_callback) _callback(sender ? sender : _sender);
}

// A call after destroyInstance makes a new center with no observers.
__NotificationCenter* __NotificationCenter::getInstance() {
    if (!instance()) instance() = new __NotificationCenter();
    return instance();
}

void __NotificationCenter::destroyInstance() {
    if (instance()) instance()->release();
    instance() = nullptr;
}

bool __NotificationCenter::observerExisted(Ref* target, const std::string& name, Ref* sender) const {
    for (NotificationObserver* observer : _observers)
        if (observer->getName() == name && observer->getTarget() == target && observer->getSender() == sender)
            return true;
    return false;
}

void __NotificationCenter::addObserver(Ref* target, const NotificationObserver::Callback& callback,
                                       const std::string& name, Ref* sender) {
    // The first registration wins: the new callback is discarded. The same target and name with a
    // different sender counts as another observer.
    if (observerExisted(target, name, sender)) return;
    auto* observer = new NotificationObserver(target, callback, name, sender);
    _observers.pushBack(observer);
    // Gives up the creating reference, leaving the list as owner, so erasing the observer can
    // destroy it.
    observer->release();
}

// Removes the first match only, whatever its sender; a target registered for one name with two
// senders needs two calls.
void __NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (NotificationObserver* observer : Vector<NotificationObserver*>(_observers))
        if (observer->getName() == name && observer->getTarget() == target) {
            _observers.eraseObject(observer);
            return;
        }
}

int __NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    // Erasing while looping is possible because the loop runs over a copy.
    for (NotificationObserver* observer : Vector<NotificationObserver*>(_observers))
        if (observer->getTarget() == target) {
            _observers.eraseObject(observer);
            ++removed;
        }
    return removed;
}

void __NotificationCenter::registerScriptObserver(Ref* target, int handler, const std::string& name) {
    if (observerExisted(target, name, nullptr)) return;
    // With a null sender the observer hears the name from every sender; the handler set next marks
    // it as a script observer.
    auto* observer = new NotificationObserver(target, nullptr, name, nullptr);
    observer->setHandler(handler);
    _observers.pushBack(observer);
    observer->release();
}

void __NotificationCenter::unregisterScriptObserver(Ref* target, const std::string& name) {
    // The handler test leaves the target's native observers of the same name in place.
    for (NotificationObserver* observer : Vector<NotificationObserver*>(_observers))
        if (observer->getName() == name && observer->getTarget() == target && observer->getHandler() != 0)
            _observers.eraseObject(observer);
}

void __NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    // Observers may come and go while the notification runs. The script
    // engine finds the script handler by name, so it is asked once.
    bool scriptObserved = false;
    for (NotificationObserver* observer : Vector<NotificationObserver*>(_observers)) {
        // The copy still lists observers that an earlier callback removed, so each is checked
        // against the live list. Those added during the post are not in the copy and first hear
        // the next one.
        if (observer->getName() != name || !_observers.contains(observer)) continue;
        // An observer registered for sender A is skipped when B or null posts; one without a
        // sender hears them all.
        if (observer->getSender() && observer->getSender() != sender) continue;
        if (observer->getHandler() != 0)
            scriptObserved = true;
        else
            observer->performCallback(sender);
    }
    if (!scriptObserved) return;
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->runNotificationHandler(this, name.c_str());
}

// Returns the first script handler registered under the name, or 0 when there is none.
int __NotificationCenter::getObserverHandlerByName(const std::string& name) const {
    if (name.empty()) return 0;
    for (NotificationObserver* observer : _observers)
        if (observer->getName() == name && observer->getHandler() != 0) return observer->getHandler();
    return 0;
}

}  // namespace engine
