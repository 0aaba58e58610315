#pragma once

#include <memory>

struct lua_State;

namespace engine {
class Ref;
}

// A Lua handler id owned by the callbacks that copy this: the id is released
// when the last copy goes, so a replaced or destroyed callback leaves nothing
// behind in the registry.
class ScriptHandlerRef {
public:
    // Stores the function at `index` (id 0 when it is not a function).
    static ScriptHandlerRef fromStack(lua_State* L, int index);

    int id() const { return _owner ? _owner->id : 0; }

private:
    struct Owner {
        int id;
        ~Owner();
    };
    std::shared_ptr<const Owner> _owner;
};

// Runs the handler with `object` as its one argument, pushed under its
// registered Lua type (`defaultType` when it has none), on the main Lua state:
// the state of the call that registered the handler may be a coroutine that is gone.
void call_handler_with_object(int handler, engine::Ref* object, const char* defaultType);
