#pragma once

#include <memory>
#include <string>

#include "engine/base/Map.h"
#include "engine/core/Node.h"
#include "engine/studio/ArmatureData.h"

namespace engine::studio {

class ArmatureAnimation;
class Bone;

// A studio skeleton: a named node with a bone (a child node) per bone of its
// armature data, and the animation that plays the data's movements while the
// armature runs. A name the data manager does not know gives an armature
// without bones or movements.
class Armature : public Node {
public:
    static Armature* create();
    static Armature* create(const std::string& name);

    Armature();
    ~Armature() override;

    using Node::init;
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return _animation; }
    Bone* getBone(const std::string& name) const;
    // The armature's own copy of its data; null when it has none.
    const ArmatureData* getArmatureData() const { return _data.get(); }

    void update(float dt) override;

private:
    std::unique_ptr<ArmatureData> _data;
    Map<std::string, Bone*> _bones;
    ArmatureAnimation* _animation;
};

}  // namespace engine::studio
