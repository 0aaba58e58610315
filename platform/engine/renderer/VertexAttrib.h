#pragma once

#include <string>

namespace engine {

// An active vertex attribute of a GL program: index, component count, GL type and name.
struct VertexAttrib {
    unsigned int index = 0;
    int size = 0;
    unsigned int type = 0;
    std::string name;
};

}  // namespace engine
