/*
 * Exposes the navigation mesh and its agents to Lua as one module of two tables. Both types have a
 * creator; beyond that, scripts can switch the mesh's debug drawing, read an agent's state and
 * stop it.
 */
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshAgent.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine;

const Class nav_mesh_class = declare<NavMesh>("cc.NavMesh", "cc.Ref", {
    function<&NavMesh::create>("create"),
    method<&NavMesh::setDebugDrawEnable>("setDebugDrawEnable"),
    method<&NavMesh::isDebugDrawEnabled>("isDebugDrawEnabled"),
});

// getNavMeshAgentComponentName is listed with function<>, like create, and not as a method of an
// agent.
const Class nav_mesh_agent_class = declare<NavMeshAgent>("cc.NavMeshAgent", "cc.Component", {
    function<&NavMeshAgent::create>("create"),
    function<&NavMeshAgent::getNavMeshAgentComponentName>("getNavMeshAgentComponentName"),
    method<&NavMeshAgent::getNavMeshAgentParam>("getNavMeshAgentParam"),
    method<&NavMeshAgent::getCurrentOffMeshLinkData>("getCurrentOffMeshLinkData"),
    method<&NavMeshAgent::isOnOffMeshLink>("isOnOffMeshLink"),
    method<&NavMeshAgent::getVelocity>("getVelocity"),
    method<&NavMeshAgent::stop>("stop"),
});

}  // namespace

const Module navmesh_module{"cc", "lua_engine_navmesh", {&nav_mesh_class, &nav_mesh_agent_class}};

}  // namespace bindings
