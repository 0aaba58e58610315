#include "engine/studio/Armature.h"
#include "engine/studio/Bone.h"
#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

namespace {

using namespace engine::studio;
using bindings::function;

using CreateArmature = Armature* (*)();
using CreateNamedArmature = Armature* (*)(const std::string&);
using CreateBone = Bone* (*)();
using CreateNamedBone = Bone* (*)(const std::string&);

const bindings::Module& studio_module() {
    static const bindings::Module module = [] {
        bindings::Module m("ccs", "lua_engine_studio");
        m.add<Armature>("ccs.Armature", "cc.Node", {
            function<static_cast<CreateArmature>(&Armature::create),
                     static_cast<CreateNamedArmature>(&Armature::create)>("create"),
        });
        m.add<Bone>("ccs.Bone", "cc.Node", {
            function<static_cast<CreateBone>(&Bone::create), static_cast<CreateNamedBone>(&Bone::create)>("create"),
        });
        return m;
    }();
    return module;
}

}  // namespace

int register_studio_auto_bindings(lua_State* L) {
    studio_module().registerInto(L);
    return 1;
}
