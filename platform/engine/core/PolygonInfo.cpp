/*
 * Counts existing infos through the constructors and the destructor; assignment creates no object,
 * so it leaves the count alone.
 */
#include "engine/core/PolygonInfo.h"

namespace engine {

namespace {
int live = 0;
}

PolygonInfo::PolygonInfo() { ++live; }
PolygonInfo::PolygonInfo(const PolygonInfo& other)
    : vertices(other.vertices), indices(other.indices), _rect(other._rect), _filename(other._filename) {
    ++live;
}
PolygonInfo::~PolygonInfo() { --live; }
int PolygonInfo::liveCount() { return live; }

}  // namespace engine
