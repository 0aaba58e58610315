#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

// One observer of a notification name: a native callback, or a script
// handler id (which the observer owns).
class NotificationObserver : public Ref {
public:
    using Callback = std::function<void(Ref*)>;

    NotificationObserver(Ref* target, const Callback& callback, const std::string& name, Ref* sender);
    ~NotificationObserver() override;

    void performCallback(Ref* sender);
    Ref* getTarget() const { return _target; }
    const std::string& getName() const { return _name; }
    Ref* getSender() const { return _sender; }
    int getHandler() const { return _handler; }
    void setHandler(int handler) { _handler = handler; }

private:
    Ref* _target;
    Callback _callback;
    std::string _name;
    Ref* _sender;
    int _handler = 0;
};

// Posts named notifications to their observers. Script observers are run
// through the script engine's notification handler.
class __NotificationCenter : public Ref {
public:
    static __NotificationCenter* getInstance();
    // Tests only.
    static void destroyInstance();

    // An observer with a sender only hears notifications from that sender.
    void addObserver(Ref* target, const NotificationObserver::Callback& callback, const std::string& name,
                     Ref* sender);
    void removeObserver(Ref* target, const std::string& name);
    int removeAllObservers(Ref* target);
    void registerScriptObserver(Ref* target, int handler, const std::string& name);
    void unregisterScriptObserver(Ref* target, const std::string& name);
    void postNotification(const std::string& name, Ref* sender = nullptr);
    // The script handler observing `name`, 0 when none.
    int getObserverHandlerByName(const std::string& name) const;

private:
    __NotificationCenter() = default;
    bool observerExisted(Ref* target, const std::string& name, Ref* sender) const;

    Vector<NotificationObserver*> _observers;
};

}  // namespace engine
