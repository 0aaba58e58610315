#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vec3.h"

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

struct NavMeshAgentParam;

// A navigation mesh that Recast builds from the walkable triangles of an OBJ
// model, searched with Detour, with a Detour crowd that moves its agents. The
// geometry file lists off-mesh links, "x y z x y z radius" per line; it may
// be empty.
class NavMesh : public Ref {
public:
    // Null when either file cannot be read or no walkable surface comes out.
    static NavMesh* create(const std::string& navFilePath, const std::string& geomFilePath);
    NavMesh();
    ~NavMesh() override;
    bool init(const std::string& navFilePath, const std::string& geomFilePath);

    // Moves the crowd on by `dt` seconds.
    void update(float dt);

    // A crowd agent at the mesh point nearest `position`: its index, or -1
    // when the crowd is full or nothing of the mesh is near.
    int addAgent(const Vec3& position, const NavMeshAgentParam& param);
    void removeAgent(int index);
    dtCrowd* getCrowd() const;
    dtNavMeshQuery* getQuery() const;

    void setDebugDrawEnable(bool enabled) { _debugDraw = enabled; }
    bool isDebugDrawEnabled() const { return _debugDraw; }

private:
    struct Detour;
    std::unique_ptr<Detour> _detour;
    bool _debugDraw = false;
};

}  // namespace engine
