#pragma once

struct lua_State;

// The bindings every new Lua state gets, in their fixed order (a later
// declaration of a name replaces an earlier one), each declaring into the table
// on the top of the stack. Empties the native type-name map first: the
// registrations fill it again.
void run_state_registrations(lua_State* L);
