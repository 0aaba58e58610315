#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A navigation mesh read from a mesh file and the geometry file beside it.
// Only the files' presence is checked: no path finding is built on them yet.
class NavMesh : public Ref {
public:
    // Null when either file cannot be found through the file utilities.
    static NavMesh* create(const std::string& navFilePath, const std::string& geomFilePath);
    bool init(const std::string& navFilePath, const std::string& geomFilePath);

    void setDebugDrawEnable(bool enabled) { _debugDraw = enabled; }
    bool isDebugDrawEnabled() const { return _debugDraw; }

private:
    bool _debugDraw = false;
};

}  // namespace engine
