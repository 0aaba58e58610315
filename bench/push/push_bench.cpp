// Pushing an engine object that Lua already knows, the step every event
// dispatch takes, against fetching a cached registry reference.
#include <lua.hpp>

#include "bench/common/harness.h"
#include "engine/core/Node.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"
#include "engine/lua_bindings/auto_bindings.h"

int main(int argc, char** argv) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    toluafix_open_tables(L);
    // The binding registration is called with the globals table on top of the stack; the settop
    // after it clears whatever remains.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    register_core_auto_bindings(L);
    lua_settop(L, 0);

    engine::Node* node = engine::Node::create();
    node->retain();
    // This first push makes the object known to Lua before timing starts. The registry reference
    // then keeps the pushed value from being collected between iterations.
    push_object(L, "cc.Node", node);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);

    auto ours = [&](long n) {
        for (long i = 0; i < n; ++i) {
            push_object(L, "cc.Node", node);
            // Empties the stack on each pass, at the same cost to both sides.
            lua_settop(L, 0);
        }
    };
    auto peer = [&](long n) {
        for (long i = 0; i < n; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_settop(L, 0);
        }
    };
    bench::compare("push_known_object", ours, peer, bench::timing_from(argc, argv));
    lua_close(L);
    return 0;
}
