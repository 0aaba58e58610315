/*
 * Builds a child bone for each bone name in its copy of the armature data and drives the animation
 * from the node's update. The animation exists from construction on, before init() has any data,
 * and looks the data up when it is told to play.
 */
#include "engine/studio/Armature.h"

#include "engine/base/Create.h"
#include "engine/studio/ArmatureAnimation.h"
#include "engine/studio/ArmatureDataManager.h"
#include "engine/studio/Bone.h"

namespace engine::studio {

Armature* Armature::create() { return createAutoreleased<Armature>(); }

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

// The animation comes back autoreleased, so this reference is what keeps it until the destructor.
Armature::Armature() : _animation(ArmatureAnimation::create(this)) { _animation->retain(); }

Armature::~Armature() { _animation->release(); }

bool Armature::init(const std::string& name) {
    setName(name);
    if (const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name)) {
        _data.reset(new ArmatureData(*data));
        for (const std::string& boneName : _data->bones) {
            Bone* bone = Bone::create(boneName);
            _bones.insert(boneName, bone);
            addChild(bone);
        }
    }
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& name) const { return _bones.at(name); }

void Armature::update(float dt) {
    Node::update(dt);
    _animation->update(dt);
}

}  // namespace engine::studio
