// cc.NavMeshAgent:move, with an optional Lua function the agent calls as it moves.
#include "manual/navmesh/navmesh_script_extensions.h"

#include "engine/navmesh/NavMeshAgent.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/tolua_fix.h"

using binding::bound;
using binding::Checks;
using engine::NavMeshAgent;
using engine::ScriptHandlerMgr;

namespace {

// Runs the handler with the agent and the engine's number. `kind` is where the
// agent's handler list keeps the id, so a newer move can release it.
struct nav_mesh_agent_move_callback {
    lua_State* L;
    int handler;
    ScriptHandlerMgr::HandlerType kind;

    void operator()(NavMeshAgent* agent, float totalTimeAfterMove) const {
        engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
        // An agent can outlive the state that gave it the callback.
        if (!stack || stack->getState() != L) return;
        push_object(L, "cc.NavMeshAgent", agent);
        lua_pushnumber(L, totalTimeAfterMove);
        stack->callHandler(handler, 2);
    }
};

// Replaces the agent's callback: the engine keeps only the newest, so the one
// it replaces gives up its id.
void keep_callback(lua_State* L, NavMeshAgent* agent, const engine::Vec3& destination) {
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    const int handler = toluafix_store_function(L, 3, 0);
    const ScriptHandlerMgr::HandlerType kind = handlers->appendCustomHandler(agent, handler);
    agent->move(destination, nav_mesh_agent_move_callback{L, handler, kind});
}

int move(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.NavMeshAgent:move";
    NavMeshAgent* agent = check.self<NavMeshAgent>("cc.NavMeshAgent", name);
    const int argc = check.count_of(name, {1, 2}, 1, binding::kCountTextBlankBeforeNewline);
    engine::Vec3 destination;
    if (!read_vec3(L, 2, &destination, name))
        check.fail("invalid arguments in function 'lua_engine_navmesh_NavMeshAgent_move'");
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    if (const auto* earlier = agent->getMoveCallback().target<nav_mesh_agent_move_callback>())
        handlers->clearObjectHandler(agent, earlier->kind);
    if (argc == 1)
        agent->move(destination);
    else
        keep_callback(L, agent, destination);
    lua_settop(L, 1);
    return 1;
}

}  // namespace

int register_navmesh_script_extensions(lua_State* L) {
    if (!L) return 0;
    binding::extend_class(L, "cc.NavMeshAgent", {{"move", bound<move>}});
    return 1;
}
