#pragma once

#include <lua.hpp>

#include "manual/engine/script_handler_mgr.h"

namespace engine {
struct Physics3DCollisionInfo;
}

// The collision callback a script gives a physics object: runs the handler
// with the collision-info table. `kind` is where the object's handler list
// keeps the id, so a newer callback can release it.
struct physics3d_collision_callback {
    lua_State* L;
    int handler;
    engine::ScriptHandlerMgr::HandlerType kind;

    void operator()(const engine::Physics3DCollisionInfo& info) const;
};
