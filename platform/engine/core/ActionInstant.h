#pragma once

#include <functional>

#include "engine/core/Action.h"

namespace engine {

// Calls a function when it runs, then tells the script engine
// (CALL_FUNC_EVENT with the action and its target).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    bool initWithFunction(const std::function<void()>& function);

    virtual void execute();
    void update(float time) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

protected:
    void sendScriptEvent();

    std::function<void()> _function;
};

// Calls a function with the target node.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool initWithFunction(const std::function<void(Node*)>& function);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    std::function<void(Node*)> _functionN;
};

}  // namespace engine
