#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine::studio {

// One bone of a studio skeleton. This shell is a named node; the wrappers of
// the script bindings hand it to scripts with its frame events.
class Bone : public Node {
public:
    static Bone* create();
    static Bone* create(const std::string& name);

    using Node::init;
    bool init(const std::string& name);
};

}  // namespace engine::studio
