#pragma once

#include <string>

namespace engine {

// An active uniform of a GL program: location, array size, GL type and name.
struct Uniform {
    int location = 0;
    int size = 0;
    unsigned int type = 0;
    std::string name;
};

}  // namespace engine
