#pragma once

// The bodies of the hand-written physics functions, registered by
// physics_script_extensions.cpp in their class order.

#include "manual/binding_kit.h"

namespace physics_script {

// physics_point_functions.cpp: creators and measures over Lua point lists.
int createPolygon(lua_State* L, binding::Checks& check);
int createEdgeChain(lua_State* L, binding::Checks& check);
int createEdgePolygon(lua_State* L, binding::Checks& check);
int recenterPoints(lua_State* L, binding::Checks& check);
int getPolygonCenter(lua_State* L, binding::Checks& check);
int createShapePolygon(lua_State* L, binding::Checks& check);
int calculateArea(lua_State* L, binding::Checks& check);
int calculateMoment(lua_State* L, binding::Checks& check);
int createShapeEdgePolygon(lua_State* L, binding::Checks& check);
int createShapeEdgeChain(lua_State* L, binding::Checks& check);

// physics_point_getters.cpp: the points of shapes and the joints of bodies.
int getJoints(lua_State* L, binding::Checks& check);
int getBoxPoints(lua_State* L, binding::Checks& check);
int getEdgeBoxPoints(lua_State* L, binding::Checks& check);
int getPolygonPoints(lua_State* L, binding::Checks& check);
int getEdgePolygonPoints(lua_State* L, binding::Checks& check);
int getEdgeChainPoints(lua_State* L, binding::Checks& check);

// physics_world_queries.cpp.
int getScene(lua_State* L, binding::Checks& check);
int queryPoint(lua_State* L, binding::Checks& check);
int queryRect(lua_State* L, binding::Checks& check);
int rayCast(lua_State* L, binding::Checks& check);

// physics_contact_handlers.cpp.
int registerScriptHandler(lua_State* L, binding::Checks& check);

}  // namespace physics_script
