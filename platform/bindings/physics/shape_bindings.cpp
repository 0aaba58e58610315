/*
 * Binds collision shapes to Lua as a hierarchy under cc.PhysicsShape, where the getters for type,
 * body, area and material are bound once. Circle, box and edge box can be created here, each
 * through one create backed by three wrappers and the engine's own function. Some wrappers share
 * name and parameters with those for bodies in the same namespace; the unnamed namespace keeps the
 * two sets from colliding at link time.
 */
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsEdgeShapes.h"
#include "engine/physics/PhysicsSolidShapes.h"
#include "platform/bindings/physics/physics_classes.h"

namespace bindings::physics {

using namespace engine;

namespace {
// The shorter forms of the creators: the engine's defaults for what a call leaves out.
PhysicsShapeCircle* circle(float radius) { return PhysicsShapeCircle::create(radius); }
PhysicsShapeCircle* circle_of(float radius, const PhysicsMaterial& material) {
    return PhysicsShapeCircle::create(radius, material);
}
// An offset can be given only together with a material, since it follows the material in the
// argument list.
PhysicsShapeCircle* circle_at(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return PhysicsShapeCircle::create(radius, material, offset);
}
PhysicsShapeBox* box(const Size& size) { return PhysicsShapeBox::create(size); }
PhysicsShapeBox* box_of(const Size& size, const PhysicsMaterial& material) {
    return PhysicsShapeBox::create(size, material);
}
PhysicsShapeBox* box_at(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return PhysicsShapeBox::create(size, material, offset);
}
PhysicsShapeEdgeBox* edge_box(const Size& size) { return PhysicsShapeEdgeBox::create(size); }
PhysicsShapeEdgeBox* edge_box_of(const Size& size, const PhysicsMaterial& material) {
    return PhysicsShapeEdgeBox::create(size, material);
}
// The third argument is a border width here, while box_at takes an offset in that place, so the
// two creates are not interchangeable past the material.
PhysicsShapeEdgeBox* edge_box_bordered(const Size& size, const PhysicsMaterial& material, float border) {
    return PhysicsShapeEdgeBox::create(size, material, border);
}
}  // namespace

const Class shape_class = declare<PhysicsShape>("cc.PhysicsShape", "cc.Ref", {
    method<&PhysicsShape::getType>("getType"),
    method<&PhysicsShape::getBody>("getBody"),
    method<&PhysicsShape::getArea>("getArea"),
    method<&PhysicsShape::getMaterial>("getMaterial"),
});
const Class shape_circle_class = declare<PhysicsShapeCircle>("cc.PhysicsShapeCircle", "cc.PhysicsShape", {
    function<&circle, &circle_of, &circle_at, &PhysicsShapeCircle::create>("create"),
    method<&PhysicsShapeCircle::getRadius>("getRadius"),
});
// Binds no members, but cc.PhysicsShapeBox names it as its base, so it must stay ahead of that
// class in the module's list.
const Class shape_polygon_class = declare<PhysicsShapePolygon>("cc.PhysicsShapePolygon", "cc.PhysicsShape", {});
const Class shape_box_class = declare<PhysicsShapeBox>("cc.PhysicsShapeBox", "cc.PhysicsShapePolygon", {
    function<&box, &box_of, &box_at, &PhysicsShapeBox::create>("create"),
    method<&PhysicsShapeBox::getSize>("getSize"),
});
// Has no creator: through this table scripts can read a segment's end points but not make one.
const Class shape_edge_segment_class = declare<PhysicsShapeEdgeSegment>("cc.PhysicsShapeEdgeSegment", "cc.PhysicsShape", {
    method<&PhysicsShapeEdgeSegment::getPointA>("getPointA"),
    method<&PhysicsShapeEdgeSegment::getPointB>("getPointB"),
});
// Member-free like the solid polygon, and needed in the same way as the base of
// cc.PhysicsShapeEdgeBox.
const Class shape_edge_polygon_class =
    declare<PhysicsShapeEdgePolygon>("cc.PhysicsShapeEdgePolygon", "cc.PhysicsShape", {});
const Class shape_edge_box_class = declare<PhysicsShapeEdgeBox>("cc.PhysicsShapeEdgeBox", "cc.PhysicsShapeEdgePolygon", {
    function<&edge_box, &edge_box_of, &edge_box_bordered, &PhysicsShapeEdgeBox::create>("create"),
});
const Class shape_edge_chain_class = declare<PhysicsShapeEdgeChain>("cc.PhysicsShapeEdgeChain", "cc.PhysicsShape", {});

}  // namespace bindings::physics
