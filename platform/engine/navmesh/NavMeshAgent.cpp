/*
 * Gives a node a place in a Detour crowd. Joining adds a crowd agent and holds the mesh, leaving
 * undoes both, and update copies the crowd's position to the node before it runs the move
 * callback. `_mesh` and `_agent` are set and cleared together, so an index of 0 or more means that
 * the mesh can be used. A destination set outside the crowd is kept and requested on joining.
 */
#include "engine/navmesh/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/base/Create.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/navmesh/NavMesh.h"

namespace engine {

namespace {
Vec3 vec3_of(const float* v) { return Vec3(v[0], v[1], v[2]); }
}  // namespace

NavMeshAgent* NavMeshAgent::create(const NavMeshAgentParam& param) { return createAutoreleased<NavMeshAgent>(param); }

NavMeshAgent::~NavMeshAgent() { leave(); }

bool NavMeshAgent::init(const NavMeshAgentParam& param) {
    _param = param;
    setName(getNavMeshAgentComponentName());
    return true;
}

void NavMeshAgent::move(const Vec3& destination, const MoveCallback& callback) {
    _destination = destination;
    _moveCallback = callback;
    _hasTarget = true;
    _sinceMove = 0.0f;
    // Lets update tell a move made inside the callback from the one it was timing, so that the new
    // target is not dropped.
    ++_moves;
    if (_agent >= 0) requestTarget();
}

void NavMeshAgent::stop() {
    _hasTarget = false;
    if (_agent >= 0) _mesh->getCrowd()->resetMoveTarget(_agent);
}

Vec3 NavMeshAgent::getVelocity() const {
    return _agent >= 0 ? vec3_of(_mesh->getCrowd()->getAgent(_agent)->vel) : Vec3::ZERO;
}

bool NavMeshAgent::isOnOffMeshLink() const {
    return _agent >= 0 && _mesh->getCrowd()->getAgent(_agent)->state == DT_CROWDAGENT_STATE_OFFMESH;
}

void NavMeshAgent::onEnter() { join(); }

void NavMeshAgent::onExit() { leave(); }

void NavMeshAgent::onRemove() { leave(); }

void NavMeshAgent::update(float delta) {
    if (!_owner) return;
    Scene* scene = _owner->getScene();
    // Notices a mesh that the scene has swapped, and also retries a failed join every frame, since
    // `_mesh` is then still null.
    if (_mesh != (scene ? scene->getNavMesh() : nullptr)) {
        leave();
        join();
    }
    if (_agent >= 0) {
        _owner->setPosition3D(vec3_of(_mesh->getCrowd()->getAgent(_agent)->npos));
        noteOffMeshLink();
    }
    if (!_hasTarget) return;
    _sinceMove += delta;
    // The callback may move, stop or drop the agent: it runs on a copy, with the agent held.
    retain();
    const MoveCallback callback = _moveCallback;
    const unsigned moves = _moves;
    if (callback) callback(this, _sinceMove);
    // Tested after the callback, which therefore also runs on the frame of arrival.
    if (_hasTarget && _moves == moves && arrived()) _hasTarget = false;
    release();
}

void NavMeshAgent::join() {
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    NavMesh* mesh = scene ? scene->getNavMesh() : nullptr;
    if (_agent >= 0 || !mesh) return;
    const int agent = mesh->addAgent(_owner->getPosition3D(), _param);
    if (agent < 0) return;
    _mesh = mesh;
    // Keeps the mesh alive if the scene drops it first, because leave still has to remove the
    // agent from its crowd.
    _mesh->retain();
    _agent = agent;
    if (_hasTarget) requestTarget();
}

void NavMeshAgent::leave() {
    if (_agent < 0) return;
    _mesh->removeAgent(_agent);
    _mesh->release();
    _mesh = nullptr;
    _agent = -1;
}

void NavMeshAgent::requestTarget() {
    dtCrowd* crowd = _mesh->getCrowd();
    const float destination[3] = {_destination.x, _destination.y, _destination.z};
    float nearest[3];
    dtPolyRef polygon = 0;
    const dtQueryFilter* filter = crowd->getFilter(crowd->getAgent(_agent)->params.queryFilterType);
    _mesh->getQuery()->findNearestPoly(destination, crowd->getQueryHalfExtents(), filter, &polygon, nearest);
    // The polygon stays 0 when nothing lies within the search box around the destination.
    if (polygon) crowd->requestMoveTarget(_agent, polygon, nearest);
}

void NavMeshAgent::noteOffMeshLink() {
    const dtCrowdAgent* agent = _mesh->getCrowd()->getAgent(_agent);
    const dtNavMesh* mesh = _mesh->getQuery()->getAttachedNavMesh();
    // The first link among the corners ahead is taken; without one, the last link noted stays.
    for (int i = 0; i < agent->ncorners; ++i) {
        if (!(agent->cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) continue;
        if (const dtOffMeshConnection* link = mesh->getOffMeshConnectionByRef(agent->cornerPolys[i]))
            _offMeshLink = {vec3_of(link->pos), vec3_of(link->pos + 3)};
        return;
    }
}

// At the end of the path the crowd found: the destination, or the nearest
// point it can reach.
bool NavMeshAgent::arrived() const {
    if (_agent < 0) return false;
    const dtCrowdAgent* agent = _mesh->getCrowd()->getAgent(_agent);
    // Until the crowd has a path for the request, the corridor may end somewhere other than the
    // new target.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const float* end = agent->corridor.getTarget();
    const float dx = agent->npos[0] - end[0], dy = agent->npos[1] - end[1], dz = agent->npos[2] - end[2];
    // A radius of 0.6 gives a reach of 0.15, compared as squares to spare a root.
    const float reach = _param.radius * 0.25f;
    return dx * dx + dy * dy + dz * dz <= reach * reach;
}

}  // namespace engine
