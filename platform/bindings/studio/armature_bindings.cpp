/*
 * Builds the script tables for the armature classes. The extern declarations in studio_classes.h
 * give these const objects external linkage, so that the module's list can point at them.
 */
#include "engine/studio/Armature.h"
#include "engine/studio/ArmatureAnimation.h"
#include "engine/studio/ArmatureDataManager.h"
#include "engine/studio/Bone.h"
#include "platform/bindings/studio/studio_classes.h"

namespace bindings::studio {

using namespace engine::studio;

// Both addArmatureFileInfo overloads share one script name; one takes a single string, the other
// three.
const Class armature_data_manager_class = declare<ArmatureDataManager>("ccs.ArmatureDataManager", "", {
    function<&ArmatureDataManager::getInstance>("getInstance"),
    method<overload<void (ArmatureDataManager::*)(const std::string&)>(&ArmatureDataManager::addArmatureFileInfo),
           overload<void (ArmatureDataManager::*)(const std::string&, const std::string&, const std::string&)>(
               &ArmatureDataManager::addArmatureFileInfo)>("addArmatureFileInfo"),
});
// Each cast names one create by its exact signature, since the address of an overloaded function
// is ambiguous by itself.
const Class armature_class = declare<Armature>("ccs.Armature", "cc.Node", {
    function<overload<Armature* (*)()>(&Armature::create),
             overload<Armature* (*)(const std::string&)>(&Armature::create)>("create"),
    method<&Armature::getAnimation>("getAnimation"),
    method<&Armature::getBone>("getBone"),
});
// The two defaults of -1 stand in for arguments that a script leaves out of play.
const Class armature_animation_class = declare<ArmatureAnimation>("ccs.ArmatureAnimation", "cc.Ref", {
    method<&ArmatureAnimation::play>("play", defaults(-1, -1)),
});
const Class bone_class = declare<Bone>("ccs.Bone", "cc.Node", {
    function<overload<Bone* (*)()>(&Bone::create), overload<Bone* (*)(const std::string&)>(&Bone::create)>("create"),
});

}  // namespace bindings::studio
