#pragma once

#include <lua.hpp>

#include "engine/navmesh/NavMeshAgent.h"

// Agent parameters and off-mesh link data as Lua tables. The generated
// cc.NavMeshAgent bindings take and give them through these.
bool read_nav_mesh_agent_param(lua_State* L, int index, engine::NavMeshAgentParam* out);
void push_nav_mesh_agent_param(lua_State* L, const engine::NavMeshAgentParam& param);
bool read_off_mesh_link_data(lua_State* L, int index, engine::OffMeshLinkData* out);
void push_off_mesh_link_data(lua_State* L, const engine::OffMeshLinkData& data);
