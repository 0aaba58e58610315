/*
 * Loads a navigation mesh and runs a crowd of agents on it with Detour. init() reads triangles
 * from one file and off-mesh links from the other, builds the mesh, then sets up the query and the
 * crowd over it. The agent calls and update() go straight to that crowd, so they need an init()
 * that succeeded.
 */
#include "engine/navmesh/NavMesh.h"

#include <sstream>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/base/Create.h"
#include "engine/navmesh/NavMeshAgent.h"
#include "engine/navmesh/navmesh_build.h"
#include "engine/navmesh/obj_triangles.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Size of the crowd's agent pool; once it is full, addAgent returns -1.
constexpr int kMaxAgents = 64;
constexpr float kMaxAgentRadius = 2.0f;
// Cap on the nodes one path search can use.
constexpr int kMaxSearchNodes = 2048;

std::vector<OffMeshLink> read_links(const std::string& text) {
    std::vector<OffMeshLink> links;
    std::istringstream lines(text);
    std::string line;
    // A link is seven numbers: start, end, radius, as in "0 0 0 5 0 0 0.5". Lines that do not
    // begin that way are skipped, and words after the seventh are ignored.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        OffMeshLink link{};
        if (words >> link.start.x >> link.start.y >> link.start.z >> link.end.x >> link.end.y >> link.end.z >>
            link.radius)
            links.push_back(link);
    }
    return links;
}
}  // namespace

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;

    // The crowd and the query point into the mesh, so the mesh goes last. The free functions
    // accept null, which covers an init() that stopped early.
    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh* NavMesh::create(const std::string& navFilePath, const std::string& geomFilePath) {
    return createAutoreleased<NavMesh>(navFilePath, geomFilePath);
}

NavMesh::NavMesh() : _detour(std::make_unique<Detour>()) {}

// Defined here because unique_ptr needs the complete Detour type to delete it.
NavMesh::~NavMesh() = default;

bool NavMesh::init(const std::string& navFilePath, const std::string& geomFilePath) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(navFilePath) || !files->isFileExist(geomFilePath)) return false;
    std::vector<float> vertices;
    std::vector<int> triangles;
    if (!read_obj_triangles(files->getStringFromFile(navFilePath), &vertices, &triangles)) return false;
    // The mesh belongs to _detour from here on, so later failures need no cleanup of their own.
    _detour->mesh = build_nav_mesh(vertices, triangles, read_links(files->getStringFromFile(geomFilePath)));
    if (!_detour->mesh) return false;
    _detour->query = dtAllocNavMeshQuery();
    _detour->crowd = dtAllocCrowd();
    return _detour->query && _detour->crowd && dtStatusSucceed(_detour->query->init(_detour->mesh, kMaxSearchNodes)) &&
           _detour->crowd->init(kMaxAgents, kMaxAgentRadius, _detour->mesh);
}

// The null argument means no debug data is collected.
void NavMesh::update(float dt) { _detour->crowd->update(dt, nullptr); }

int NavMesh::addAgent(const Vec3& position, const NavMeshAgentParam& param) {
    dtCrowdAgentParams params{};
    params.radius = param.radius;
    params.height = param.height;
    params.maxAcceleration = param.maxAcceleration;
    params.maxSpeed = param.maxSpeed;
    params.collisionQueryRange = param.collisionQueryRange;
    params.pathOptimizationRange = param.pathOptimizationRange;
    params.separationWeight = param.separationWeight;
    params.updateFlags = param.updateFlags;
    // The crowd indexes its tables with these unchecked: out of range is the first entry.
    params.obstacleAvoidanceType =
        param.obstacleAvoidanceType < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS ? param.obstacleAvoidanceType : 0;
    params.queryFilterType = param.queryFilterType < DT_CROWD_MAX_QUERY_FILTER_TYPE ? param.queryFilterType : 0;
    const float at[3] = {position.x, position.y, position.z};
    // The returned index is what removeAgent expects; after removal a new agent may get the same
    // one.
    return _detour->crowd->addAgent(at, &params);
}

void NavMesh::removeAgent(int index) { _detour->crowd->removeAgent(index); }

// Still owned by this object and null until init() has allocated it; do not free it or keep it
// longer.
dtCrowd* NavMesh::getCrowd() const { return _detour->crowd; }

dtNavMeshQuery* NavMesh::getQuery() const { return _detour->query; }

}  // namespace engine
