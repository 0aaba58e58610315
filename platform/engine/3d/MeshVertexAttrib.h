#pragma once

namespace engine {

// One attribute of a mesh's vertex layout: component count, GL type, which
// attribute it feeds and its size in bytes.
struct MeshVertexAttrib {
    int size = 0;
    unsigned int type = 0;
    int vertexAttrib = 0;
    int attribSizeBytes = 0;
};

}  // namespace engine
