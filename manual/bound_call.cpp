#include "manual/bound_call.h"

#include <string>

namespace engine {

namespace {

std::string& pending_text() {
    static std::string text;
    return text;
}

}  // namespace

bool bound_call_record_assert(const char* message) {
    BoundCallLevel& level = bound_call_detail::level;
    if (level.depth == 0) return false;
    // The first failure inside a bound function is the one its caller hears of.
    if (level.pending == 0) {
        level.pending = level.depth;
        pending_text() = message ? message : "unknown";
    }
    return true;
}

void bound_call_detail::raise_pending(lua_State* L) {
    level.pending = 0;
    lua_pushfstring(L, "ASSERT FAILED ON LUA EXECUTE: %s", pending_text().c_str());
    pending_text().clear();
    lua_error(L);
    __builtin_unreachable();
}

}  // namespace engine
