/*
 * Takes triangles through Recast's stages and packs the result with the off-mesh links into one
 * Detour tile. The triangles become a voxel height field, which is filtered, compacted, eroded and
 * split into regions; the regions' outlines become polygons, with a finer mesh for their heights.
 * Each stage reads what the one before it produced, so their order is fixed, and a stage that
 * reports failure ends the build with null. The caller owns the mesh returned.
 */
#include "engine/navmesh/navmesh_build.h"

#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {
// The agents the surface is built for, in world units.
constexpr float kCellSize = 0.3f;
constexpr float kCellHeight = 0.2f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentRadius = 0.6f;
constexpr float kAgentClimb = 0.9f;
constexpr float kWalkableSlope = 45.0f;
constexpr unsigned short kWalkableFlag = 1;

// Carries the library's free function in the type, so the early returns below release whatever has
// been built so far.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

rcConfig config_for(const std::vector<float>& vertices) {
    rcConfig cfg{};
    cfg.cs = kCellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = kWalkableSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so rounding
    // cannot admit an agent where it does not fit: 2.0 / 0.2 gives 10 cells, 0.9 / 0.2 gives 4 and
    // 0.6 / 0.3 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas count cells: 64 cells of 0.3 by 0.3 cover 5.76 square units. Isolated regions below
    // that are dropped, and regions under 400 cells are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // In world units again: a height sample every 1.8 units, with an error of up to 0.2 allowed.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}
}  // namespace

dtNavMesh* build_nav_mesh(const std::vector<float>& vertices, const std::vector<int>& triangles,
                          const std::vector<OffMeshLink>& links) {
    if (vertices.empty() || triangles.empty()) return nullptr;
    // False switches off the context's logging and timers.
    rcContext context(false);
    rcConfig cfg = config_for(vertices);
    const int vertexCount = static_cast<int>(vertices.size() / 3);
    const int triangleCount = static_cast<int>(triangles.size() / 3);

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Zero is Recast's unwalkable area; the marking below changes just the triangles within the
    // slope limit.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                              *solid, cfg.walkableClimb))
        return nullptr;
    // Runs before the other two filters because it makes some spans walkable again, and those must
    // still be checked for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    // The short circuit keeps the order: erosion takes the agent's radius off the walkable area
    // before distances are measured, and the regions are grown from those distances.
    if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return nullptr;
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    // A model without walkable surface can pass the earlier stages and is caught here by its count
    // of 0.
    if (!rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys) || polys->npolys == 0) return nullptr;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return nullptr;
    // Recast leaves the flags at 0, and a Detour filter passes only polygons that share a flag
    // with it, so an unflagged polygon could not be walked on.
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkableFlag;

    // Parallel arrays with one entry per link, except for six floats in `linkVertices`. `params`
    // only points into them, so they must live until the tile data is made.
    std::vector<float> linkVertices, linkRadii;
    std::vector<unsigned char> linkDirections, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    for (const OffMeshLink& link : links) {
        linkVertices.insert(linkVertices.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
        linkRadii.push_back(link.radius);
        linkDirections.push_back(DT_OFFMESH_CON_BIDIR);
        linkAreas.push_back(RC_WALKABLE_AREA);
        linkFlags.push_back(kWalkableFlag);
        // The id is the link's position in `links`, as the size is read before the push.
        linkIds.push_back(static_cast<unsigned int>(linkIds.size()));
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.offMeshConVerts = linkVertices.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConDir = linkDirections.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(links.size());
    // World units here, unlike the cell counts in `cfg`.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = kAgentRadius;
    params.walkableClimb = kAgentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    // The mesh owns the data once it has taken it as its tile.
    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh && dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA))) return mesh;
    // Accepts null, so a failed allocation and a failed init share this path.
    dtFreeNavMesh(mesh);
    dtFree(data);
    return nullptr;
}

}  // namespace engine
