#pragma once

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsRayCastInfo.h"

struct cpArbiter;
struct cpSpace;

namespace engine {

class PhysicsBody;
class PhysicsJoint;
class PhysicsShape;
class Ref;
class Scene;

// Stands for "no limit" in physics values: the largest finite float.
constexpr float PHYSICS_INFINITY = std::numeric_limits<float>::max();

// The physics of one scene over a Chipmunk space, owned by its scene and
// stepped once per frame while the scene runs. Bodies join through the nodes
// they are set on. Contacts reach every contact listener of the director's
// event dispatcher. While Chipmunk steps, changes to the space wait for the
// step to end (Chipmunk aborts on them), so a contact handler may add, remove
// or retype bodies.
class PhysicsWorld {
public:
    static constexpr int DEBUGDRAW_NONE = 0;
    static constexpr int DEBUGDRAW_SHAPE = 1;
    static constexpr int DEBUGDRAW_JOINT = 2;
    static constexpr int DEBUGDRAW_CONTACT = 4;
    static constexpr int DEBUGDRAW_ALL = DEBUGDRAW_SHAPE | DEBUGDRAW_JOINT | DEBUGDRAW_CONTACT;

    // Each answers whether the query goes on.
    using RayCastCallbackFunc = std::function<bool(PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data)>;
    using QueryRectCallbackFunc = std::function<bool(PhysicsWorld& world, PhysicsShape& shape, void* data)>;
    using QueryPointCallbackFunc = QueryRectCallbackFunc;

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* getScene() const { return _scene; }
    Vec2 getGravity() const;
    void setGravity(const Vec2& gravity);

    // The queries call `func` during the call, once per hit, until it answers
    // false: the ray's hits from its start on; the shapes whose bounding boxes
    // meet the rectangle; the shapes that hold the point.
    void rayCast(const RayCastCallbackFunc& func, const Vec2& start, const Vec2& end, void* data);
    void queryRect(const QueryRectCallbackFunc& func, const Rect& rect, void* data);
    void queryPoint(const QueryPointCallbackFunc& func, const Vec2& point, void* data);

    // The joint acts while both its bodies are in this world.
    void addJoint(PhysicsJoint* joint);
    void removeJoint(PhysicsJoint* joint);

    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);

    // Advances the world by `delta` seconds in steps of at most a 60th of a
    // second, then writes each dynamic body's place into its node.
    void update(float delta);

    // The bookkeeping of bodies and shapes: `change` runs now, or once the
    // current step ends, with `holder` kept alive until then.
    void whenUnlocked(Ref* holder, std::function<void()> change);
    void addShapeToSpace(PhysicsShape* shape);
    void bodyMoved(PhysicsBody* body);

private:
    bool isLocked() const;
    void runDeferred();
    // Puts the body in the space or takes it out, as its world says.
    void syncSpace(PhysicsBody* body);
    void addToSpace(PhysicsBody* body);
    void removeFromSpace(PhysicsBody* body);
    // Puts each joint's constraint in the space exactly while both its bodies are.
    void syncJoints();

    void installContactHandler();
    bool dispatchContact(PhysicsContact& contact, PhysicsContact::EventCode code, void* solve);
    static unsigned char contactBegin(cpArbiter* arbiter, cpSpace* space, void* data);
    static unsigned char contactPreSolve(cpArbiter* arbiter, cpSpace* space, void* data);
    static void contactPostSolve(cpArbiter* arbiter, cpSpace* space, void* data);
    static void contactSeparate(cpArbiter* arbiter, cpSpace* space, void* data);

    Scene* _scene;
    cpSpace* _space;
    Vector<PhysicsBody*> _bodies;
    std::vector<PhysicsJoint*> _joints;
    std::vector<std::pair<Ref*, std::function<void()>>> _deferred;
    bool _destroying = false;
};

}  // namespace engine
