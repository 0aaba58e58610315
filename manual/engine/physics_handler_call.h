#pragma once

// Calls into Lua from inside the physics engine: a step, a query or a
// Chipmunk callback may be on the native stack, so the arguments are pushed
// and the handler run inside one protected call; not even a failed push
// unwinds those frames.

struct lua_State;

using PhysicsPush = int (*)(lua_State* L, const void* arguments);

// Runs `handler` with the values `push` puts on the engine's Lua stack (it
// answers how many); the handler's first result as an integer, 0 after an
// error or when the id has no function. The Lua stack ends at the top it had.
int call_physics_handler(int handler, PhysicsPush push, const void* arguments);

template <class Push>
int call_physics_handler(int handler, const Push& push) {
    return call_physics_handler(
        handler, [](lua_State* L, const void* p) { return (*static_cast<const Push*>(p))(L); }, &push);
}
