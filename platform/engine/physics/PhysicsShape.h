#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace engine {

class PhysicsBody;

// A collision shape of a physics body: one or more Chipmunk shapes made with
// the shape and bound to its body's Chipmunk body when it joins one. A shape
// belongs to one body at most; its mass is its area times its density.
class PhysicsShape : public Ref {
public:
    enum class Type { UNKNOWN, CIRCLE, BOX, POLYGON, EDGESEGMENT, EDGEBOX, EDGEPOLYGON, EDGECHAIN };

    ~PhysicsShape() override;

    Type getType() const { return _type; }
    PhysicsBody* getBody() const { return _body; }
    const PhysicsMaterial& getMaterial() const { return _material; }
    float getArea() const { return _area; }
    float getMass() const { return _area * _material.density; }
    // The moment of inertia for `mass` spread over the shape, about the body's origin.
    float getMomentForMass(float mass) const { return mass * _momentPerMass; }

    // Moves the points so that their centroid lands on `center`.
    static void recenterPoints(Vec2* points, int count, const Vec2& center = Vec2::ZERO);
    // The centroid of the polygon the points outline (their mean when it has no area).
    static Vec2 getPolygonCenter(const Vec2* points, int count);

    // The body's bookkeeping: binds the Chipmunk shapes to `body` (null unbinds).
    void setBody(PhysicsBody* body);
    const std::vector<cpShape*>& getChipmunkShapes() const { return _chipmunkShapes; }

protected:
    PhysicsShape() = default;
    // Takes ownership of a Chipmunk shape made with no body.
    void addChipmunkShape(cpShape* shape);

    Type _type = Type::UNKNOWN;
    PhysicsBody* _body = nullptr;
    PhysicsMaterial _material;
    float _area = 0.0f;
    float _momentPerMass = 0.0f;
    std::vector<cpShape*> _chipmunkShapes;
};

// Whether every coordinate of the points is a finite number: Chipmunk
// aborts or computes garbage on anything else.
bool physics_points_are_finite(const Vec2* points, int count);

}  // namespace engine
