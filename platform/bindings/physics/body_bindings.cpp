/*
 * Binds physics bodies to Lua. Each creator is one script name backed by several C++ functions,
 * listed from the fewest arguments to the engine's full form. The thin wrappers supply the shorter
 * forms: a default argument belongs to a C++ call and not to a function's address, so the engine's
 * function alone could be bound only with its full parameter list.
 */
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBody.h"
#include "platform/bindings/physics/physics_classes.h"

namespace bindings::physics {

using namespace engine;

namespace {
// The shorter forms of the creators: the engine's defaults for what a call leaves out.
PhysicsBody* circle(float radius) { return PhysicsBody::createCircle(radius); }
// Serves createCircle(radius, material), the form between circle and the engine's own function.
PhysicsBody* circle_of(float radius, const PhysicsMaterial& material) {
    return PhysicsBody::createCircle(radius, material);
}
PhysicsBody* box(const Size& size) { return PhysicsBody::createBox(size); }
PhysicsBody* box_of(const Size& size, const PhysicsMaterial& material) { return PhysicsBody::createBox(size, material); }
PhysicsBody* edge_segment(const Vec2& a, const Vec2& b) { return PhysicsBody::createEdgeSegment(a, b); }
// Both end points are required, so the material is the third argument here, while for the circle
// and the boxes it is the second.
PhysicsBody* edge_segment_of(const Vec2& a, const Vec2& b, const PhysicsMaterial& material) {
    return PhysicsBody::createEdgeSegment(a, b, material);
}
PhysicsBody* edge_box(const Size& size) { return PhysicsBody::createEdgeBox(size); }
PhysicsBody* edge_box_of(const Size& size, const PhysicsMaterial& material) {
    return PhysicsBody::createEdgeBox(size, material);
}
// edge_box takes one argument, edge_box_of two and this one three, so createEdgeBox has four forms
// with the engine's own, one more than the other creators.
PhysicsBody* edge_box_bordered(const Size& size, const PhysicsMaterial& material, float border) {
    return PhysicsBody::createEdgeBox(size, material, border);
}
}  // namespace

const Class body_class = declare<PhysicsBody>("cc.PhysicsBody", "cc.Ref", {
    function<&circle, &circle_of, &PhysicsBody::createCircle>("createCircle"),
    function<&box, &box_of, &PhysicsBody::createBox>("createBox"),
    function<&edge_segment, &edge_segment_of, &PhysicsBody::createEdgeSegment>("createEdgeSegment"),
    function<&edge_box, &edge_box_of, &edge_box_bordered, &PhysicsBody::createEdgeBox>("createEdgeBox"),
    method<&PhysicsBody::addShape>("addShape"),
    method<&PhysicsBody::setDynamic>("setDynamic"),
    method<&PhysicsBody::isDynamic>("isDynamic"),
    method<&PhysicsBody::getShapes>("getShapes"),
    method<&PhysicsBody::getMass>("getMass"),
    method<&PhysicsBody::getPosition>("getPosition"),
    method<&PhysicsBody::getVelocity>("getVelocity"),
    method<&PhysicsBody::setVelocity>("setVelocity"),
    method<&PhysicsBody::getNode>("getNode"),
});

}  // namespace bindings::physics
