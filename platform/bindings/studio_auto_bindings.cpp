/*
 * Binds the armature and bone classes with just their create functions and lists both in
 * studio_module.
 */
#include "engine/studio/Armature.h"
#include "engine/studio/Bone.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine::studio;

// Each cast selects one create overload by signature, so the single script name covers a call
// without arguments and one with a string.
const Class armature_class = declare<Armature>("ccs.Armature", "cc.Node", {
    function<overload<Armature* (*)()>(&Armature::create),
             overload<Armature* (*)(const std::string&)>(&Armature::create)>("create"),
});
const Class bone_class = declare<Bone>("ccs.Bone", "cc.Node", {
    function<overload<Bone* (*)()>(&Bone::create), overload<Bone* (*)(const std::string&)>(&Bone::create)>("create"),
});

}  // namespace

const Module studio_module{"ccs", "lua_engine_studio", {&armature_class, &bone_class}};

}  // namespace bindings
