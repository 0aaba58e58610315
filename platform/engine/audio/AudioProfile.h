#pragma once

#include <string>

namespace engine::experimental {

// Limits shared by the sounds played under one profile name: at most
// maxInstances at once (0 for no limit), and starts at least minDelay seconds
// apart.
struct AudioProfile {
    std::string name;
    unsigned int maxInstances = 0;
    double minDelay = 0.0;
};

}  // namespace engine::experimental
