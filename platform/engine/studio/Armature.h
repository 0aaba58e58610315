#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine::studio {

// A studio skeleton. This shell is a named node; the wrappers of the script
// bindings hand it to scripts with its movement events.
class Armature : public Node {
public:
    static Armature* create();
    static Armature* create(const std::string& name);

    using Node::init;
    bool init(const std::string& name);
};

}  // namespace engine::studio
