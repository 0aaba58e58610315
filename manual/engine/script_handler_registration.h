#pragma once

#include "manual/engine/script_handler_mgr.h"

struct lua_State;

// The one way a hand-written binding makes a Lua function an object's handler:
// the value at `index` is kept under a new handler id, which replaces the
// object's handler of `kind` (releasing the one before). A value that is no
// function gets id 0, which leaves the object with no handler of that kind.
void register_script_handler(lua_State* L, int index, void* object, engine::ScriptHandlerMgr::HandlerType kind);
