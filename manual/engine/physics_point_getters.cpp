// The points of polygon and edge shapes as Lua arrays of {x, y}, and the
// joints of a body.
#include <lua.hpp>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsEdgeShapes.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsSolidShapes.h"
#include "manual/conversions.h"
#include "manual/engine/physics_script_functions.h"

using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

// Serves each of the five shape getters below. Shape is the C++ class to read and luaType the Lua
// type that self is checked against, so the two may differ as long as an object of that Lua type
// really is a Shape.
template <class Shape>
int push_points(lua_State* L, Checks& check, const char* luaType, const char* name) {
    Shape* shape = check.self<Shape>(luaType, name);
    check.count("getPoints", 0, kCountTextBlankBeforeNewline);
    // getPoints fills an array the caller supplies and is given no length, so the array must be
    // sized from this count first.
    const int count = shape->getPointsCount();
    auto* points = new engine::Vec2[static_cast<std::size_t>(count)];
    shape->getPoints(points);
    push_vec2_array(L, points, count);
    // The array is only scratch space for the call, so it is freed once the Lua table has been
    // built from it.
    delete[] points;
    return 1;
}

}  // namespace

namespace physics_script {

int getJoints(lua_State* L, Checks& check) {
    auto* body = check.self<engine::PhysicsBody>("cc.PhysicsBody", "cc.PhysicsBody:getJoints");
    check.count("getJoints", 0, kCountTextBlankBeforeNewline);
    lua_newtable(L);
    // Lua arrays start at 1, and the index moves on only for a joint that is stored. A list of a,
    // null, b therefore gives {a, b} with keys 1 and 2 and no hole.
    int index = 1;
    for (engine::PhysicsJoint* joint : body->getJoints()) {
        if (!joint) continue;
        push_object(L, "cc.PhysicsJoint", joint);
        // The joint just pushed is at -1 and the table at -2; the call pops the joint, leaving the
        // table on top for the next round and as the result.
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

// A box is checked under its own Lua type but read as a PhysicsShapePolygon, so it shares the
// template instance of getPolygonPoints.
int getBoxPoints(lua_State* L, Checks& check) {
    return push_points<engine::PhysicsShapePolygon>(L, check, "cc.PhysicsShapeBox", "cc.PhysicsShapeBox:getPoints");
}

int getEdgeBoxPoints(lua_State* L, Checks& check) {
    return push_points<engine::PhysicsShapeEdgePolygon>(L, check, "cc.PhysicsShapeEdgeBox",
                                                        "cc.PhysicsShapeEdgeBox:getPoints");
}

int getPolygonPoints(lua_State* L, Checks& check) {
    return push_points<engine::PhysicsShapePolygon>(L, check, "cc.PhysicsShapePolygon",
                                                    "cc.PhysicsShapePolygon:getPoints");
}

int getEdgePolygonPoints(lua_State* L, Checks& check) {
    return push_points<engine::PhysicsShapeEdgePolygon>(L, check, "cc.PhysicsShapeEdgePolygon",
                                                        "cc.PhysicsShapeEdgePolygon:getPoints");
}

int getEdgeChainPoints(lua_State* L, Checks& check) {
    return push_points<engine::PhysicsShapeEdgeChain>(L, check, "cc.PhysicsShapeEdgeChain",
                                                      "cc.PhysicsShapeEdgeChain:getPoints");
}

}  // namespace physics_script
