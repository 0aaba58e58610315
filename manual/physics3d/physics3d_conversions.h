#pragma once

#include <lua.hpp>

#include "engine/physics3d/Physics3DObject.h"
#include "engine/physics3d/Physics3DWorld.h"

// The 3D physics records as Lua tables.
bool read_rigid_body_desc(lua_State* L, int index, engine::Physics3DRigidBodyDes* out, const char* binding = "");
// A value that is no table leaves `out` as it was and still succeeds.
bool read_hit_result(lua_State* L, int index, engine::Physics3DWorld::HitResult* out, const char* binding = "");
void push_hit_result(lua_State* L, const engine::Physics3DWorld::HitResult& result);
void push_collision_point(lua_State* L, const engine::Physics3DCollisionInfo::CollisionPoint& point);
// {objA, objB, collisionPointList}: the list is nil when there are no points.
void push_collision_info(lua_State* L, const engine::Physics3DCollisionInfo& info);
