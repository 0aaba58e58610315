// The world's queries. Chipmunk reports every hit while it holds its space
// locked and cannot be stopped; the hits are gathered first and handed to the
// callback afterwards, in order, so the callback may change the world and
// end the query when it likes.
#include <algorithm>
#include <cmath>

#include <chipmunk/chipmunk.h>

#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
struct RayHit {
    PhysicsShape* shape;
    cpVect point;
    cpVect normal;
    cpFloat alpha;
};

void collect_ray_hit(cpShape* shape, cpVect point, cpVect normal, cpFloat alpha, void* data) {
    static_cast<std::vector<RayHit>*>(data)->push_back(
        {static_cast<PhysicsShape*>(cpShapeGetUserData(shape)), point, normal, alpha});
}

// A shape made of several Chipmunk shapes is reported once.
void collect_shape(cpShape* shape, void* data) {
    auto* shapes = static_cast<Vector<PhysicsShape*>*>(data);
    auto* owner = static_cast<PhysicsShape*>(cpShapeGetUserData(shape));
    if (!shapes->contains(owner)) shapes->pushBack(owner);
}

void collect_point_hit(cpShape* shape, cpVect, cpFloat, cpVect, void* data) { collect_shape(shape, data); }

Vec2 vec2(cpVect v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }
}  // namespace

void PhysicsWorld::rayCast(const RayCastCallbackFunc& func, const Vec2& start, const Vec2& end, void* data) {
    if (!func || !physics_points_are_finite(&start, 1) || !physics_points_are_finite(&end, 1)) return;
    std::vector<RayHit> hits;
    cpSpaceSegmentQuery(_space, cpv(start.x, start.y), cpv(end.x, end.y), 0, CP_SHAPE_FILTER_ALL, collect_ray_hit,
                        &hits);
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.alpha < b.alpha; });
    // Held while the callback runs: it may end the bodies the later hits are on.
    Vector<PhysicsShape*> held;
    for (const RayHit& hit : hits) held.pushBack(hit.shape);
    for (const RayHit& hit : hits) {
        PhysicsRayCastInfo info;
        info.shape = hit.shape;
        info.start = start;
        info.end = end;
        info.contact = vec2(hit.point);
        info.normal = vec2(hit.normal);
        info.fraction = static_cast<float>(hit.alpha);
        info.data = data;
        if (!func(*this, info, data)) break;
    }
}

void PhysicsWorld::queryRect(const QueryRectCallbackFunc& func, const Rect& rect, void* data) {
    if (!func || !physics_points_are_finite(&rect.origin, 1) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height))
        return;
    const float x2 = rect.origin.x + rect.size.width, y2 = rect.origin.y + rect.size.height;
    const cpBB box = cpBBNew(std::min(rect.origin.x, x2), std::min(rect.origin.y, y2), std::max(rect.origin.x, x2),
                             std::max(rect.origin.y, y2));
    Vector<PhysicsShape*> shapes;
    cpSpaceBBQuery(_space, box, CP_SHAPE_FILTER_ALL, collect_shape, &shapes);
    for (PhysicsShape* shape : shapes)
        if (!func(*this, *shape, data)) break;
}

void PhysicsWorld::queryPoint(const QueryPointCallbackFunc& func, const Vec2& point, void* data) {
    if (!func || !physics_points_are_finite(&point, 1)) return;
    Vector<PhysicsShape*> shapes;
    cpSpacePointQuery(_space, cpv(point.x, point.y), 0, CP_SHAPE_FILTER_ALL, collect_point_hit, &shapes);
    for (PhysicsShape* shape : shapes)
        if (!func(*this, *shape, data)) break;
}

}  // namespace engine
