#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

// The call-func action that scripts make. Its Lua function is the action's
// CALL_FUNC_ACTION handler in the handler manager; a callback, when one is
// set, runs in place of the engine's call-func behaviour.
class LuaCallFunc : public CallFuncN {
public:
    using HandlerCallback = std::function<void(void* action, Node* target)>;

    static LuaCallFunc* create(const HandlerCallback& callback);

    LuaCallFunc() = default;
    ~LuaCallFunc() override = default;

    bool initWithHandlerCallback(const HandlerCallback& callback);
    void execute() override;
    // Null when this action has no script handler; otherwise a new action with
    // the same callback and its own handler id for the same Lua function.
    LuaCallFunc* clone() const override;

private:
    HandlerCallback _callback;
};

}  // namespace engine
