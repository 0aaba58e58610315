#pragma once

// A Lua error longjmps: it must never leave native code that Lua called (a
// bound function) while that code's C++ frames still hold objects with
// destructors. An engine assertion that fails inside a bound function is
// therefore recorded, the engine operation goes on, and the bound function's
// entry raises the error once those frames are gone:
//
//   int entry(lua_State* L) {
//       bound_call_enter();
//       const int results = body(L);   // every C++ frame lives in here
//       bound_call_leave(L);           // raises a recorded assertion
//       return results;
//   }
//
// Each protected call of the script stack starts a level of its own
// (bound_call_suspend / bound_call_resume), so an assertion belongs to the
// innermost bound function of the Lua code that is running.

#include <lua.hpp>

namespace engine {

struct BoundCallLevel {
    int depth = 0;    // bound functions active in this level
    int pending = 0;  // the depth whose assertion waits to be raised; 0 for none
};

namespace bound_call_detail {
inline BoundCallLevel level;
[[noreturn]] void raise_pending(lua_State* L);
}  // namespace bound_call_detail

inline void bound_call_enter() { ++bound_call_detail::level.depth; }

// Ends a bound function; when an engine assertion failed inside it, raises
// "ASSERT FAILED ON LUA EXECUTE: <message>" and does not return.
inline void bound_call_leave(lua_State* L) {
    BoundCallLevel& level = bound_call_detail::level;
    const bool pending = level.pending == level.depth;
    --level.depth;
    if (pending) bound_call_detail::raise_pending(L);
}

// Records a failed assertion for the innermost bound function; false (nothing
// recorded) when no bound function is active.
bool bound_call_record_assert(const char* message);

// Starts a new level for a protected call into Lua and gives back the one it
// replaced, to be restored with bound_call_resume once the call has returned.
inline BoundCallLevel bound_call_suspend() {
    const BoundCallLevel outer = bound_call_detail::level;
    bound_call_detail::level = {};
    return outer;
}
inline void bound_call_resume(const BoundCallLevel& outer) { bound_call_detail::level = outer; }

}  // namespace engine
