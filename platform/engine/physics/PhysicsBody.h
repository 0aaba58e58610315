#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;

namespace engine {

class Node;
class PhysicsJoint;
class PhysicsWorld;

// A rigid body over a Chipmunk body. It moves only while it is in a world:
// the node it is set on puts it into the world of the physics scene the node
// runs in. A dynamic body weighs what its shapes weigh (1 when they give no
// mass); a static one never moves by itself. The body holds its shapes and
// owns the joints that attach to it.
class PhysicsBody : public Ref {
public:
    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeChain(const Vec2* points, int count,
                                        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                        float border = 1.0f);

    PhysicsBody();
    ~PhysicsBody() override;
    bool init() { return true; }

    // Null for a null shape or one that already belongs to a body.
    PhysicsShape* addShape(PhysicsShape* shape);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }

    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    float getMass() const;

    // In the coordinates of the world's scene.
    Vec2 getPosition() const;
    void setPosition(const Vec2& position);
    // Degrees, clockwise, as nodes count them.
    float getRotation() const;
    Vec2 getVelocity() const;
    void setVelocity(const Vec2& velocity);

    Node* getNode() const { return _node; }
    PhysicsWorld* getWorld() const { return _world; }

    // The bookkeeping of nodes, worlds and joints.
    cpBody* getChipmunkBody() const { return _body; }
    void setNode(Node* node) { _node = node; }
    void setWorld(PhysicsWorld* world) { _world = world; }
    // Takes the node's place in the scene; nothing while the world writes the node.
    void followNode();
    // Writes the body's place into the node after a step.
    void moveNode();
    void attachJoint(PhysicsJoint* joint) { _joints.push_back(joint); }
    void detachJoint(PhysicsJoint* joint);

private:
    static PhysicsBody* createWith(PhysicsShape* shape, bool dynamic);
    void applyType();
    void updateMass();

    cpBody* _body;
    Vector<PhysicsShape*> _shapes;
    std::vector<PhysicsJoint*> _joints;
    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;
    bool _dynamic = true;
    bool _movingNode = false;
};

}  // namespace engine
