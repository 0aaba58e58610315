#pragma once

#include "manual/engine/script_handler_mgr.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

// The handler kind of a script's type number: the number at `index`,
// truncated, plus `base`, with no range test (a sum past the int range wraps).
inline engine::ScriptHandlerMgr::HandlerType offset_kind(lua_State* L, int index, int base) {
    const auto type = static_cast<unsigned>(truncate_to_int32(tolua_tonumber(L, index, 0)));
    return static_cast<engine::ScriptHandlerMgr::HandlerType>(static_cast<int>(type + static_cast<unsigned>(base)));
}
