/*
 * Runs a stored function as an action that finishes in one update. The update calls the virtual
 * execute(), which calls the function if there is one and then sends the script event, and
 * afterwards the base class marks the action done.
 */
#include "engine/core/ActionInstant.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    CallFunc* action = new CallFunc();
    action->initWithFunction(function);
    action->autorelease();
    return action;
}

bool CallFunc::initWithFunction(const std::function<void()>& function) {
    _function = function;
    return true;
}

void CallFunc::update(float time) {
    execute();
    ActionInstant::update(time);
}

void CallFunc::execute() {
    if (_function) _function();
    sendScriptEvent();
}

void CallFunc::sendScriptEvent() {
    // Both records live on the stack, so they are valid only during the sendEvent() call.
    CallFuncEventRecord data{this, _target};
    ScriptEventRecord event{CALL_FUNC_EVENT, &data};
    ScriptEngineManager::sendEvent(&event);
}

CallFunc* CallFunc::clone() const { return create(_function); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    CallFuncN* action = new CallFuncN();
    action->initWithFunction(function);
    action->autorelease();
    return action;
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& function) {
    _functionN = function;
    return true;
}

// Replaces the base execute() entirely, so it has to send the script event itself.
void CallFuncN::execute() {
    if (_functionN) _functionN(_target);
    sendScriptEvent();
}

CallFuncN* CallFuncN::clone() const { return create(_functionN); }

}  // namespace engine
