#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine::studio {

// One bone of a studio skeleton, a named child node of its armature; scripts
// get it with its frame events.
class Bone : public Node {
public:
    static Bone* create();
    static Bone* create(const std::string& name);

    using Node::init;
    bool init(const std::string& name);

    // Whether the bone keeps its place when a movement has data for it.
    void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
    bool getIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }

private:
    bool _ignoreMovementBoneData = false;
};

}  // namespace engine::studio
