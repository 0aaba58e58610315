#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class NavMesh;

struct NavMeshAgentParam {
    float radius = 0.6f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = radius * 12.0f;
    float pathOptimizationRange = radius * 30.0f;
    float separationWeight = 2.0f;
    unsigned char updateFlags = 27;
    unsigned char obstacleAvoidanceType = 3;
    unsigned char queryFilterType = 0;
};

// The two ends of the off-mesh link an agent is on or heading for.
struct OffMeshLinkData {
    Vec3 startPosition;
    Vec3 endPosition;
};

// Walks its node over the navigation mesh of the scene the node is in: the
// agent joins that mesh's crowd when the node enters the scene, and each
// frame puts the node where the crowd has taken the agent.
class NavMeshAgent : public Component {
public:
    // Called each frame while the agent has a target, with the seconds since move.
    using MoveCallback = std::function<void(NavMeshAgent* agent, float totalTimeAfterMove)>;

    static NavMeshAgent* create(const NavMeshAgentParam& param);
    static const char* getNavMeshAgentComponentName() { return "___NavMeshAgentComponent___"; }

    ~NavMeshAgent() override;
    using Component::init;
    bool init(const NavMeshAgentParam& param);

    const NavMeshAgentParam& getNavMeshAgentParam() const { return _param; }
    // Heads for the mesh point nearest `destination`; the callback replaces the one before.
    void move(const Vec3& destination, const MoveCallback& callback = nullptr);
    const MoveCallback& getMoveCallback() const { return _moveCallback; }
    void stop();
    Vec3 getVelocity() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData getCurrentOffMeshLinkData() const { return _offMeshLink; }

    void onEnter() override;
    void onExit() override;
    void onRemove() override;
    void update(float delta) override;

private:
    void join();
    void leave();
    void requestTarget();
    void noteOffMeshLink();
    bool arrived() const;

    NavMeshAgentParam _param;
    NavMesh* _mesh = nullptr;
    int _agent = -1;
    Vec3 _destination;
    bool _hasTarget = false;
    float _sinceMove = 0.0f;
    unsigned _moves = 0;
    MoveCallback _moveCallback;
    OffMeshLinkData _offMeshLink;
};

}  // namespace engine
