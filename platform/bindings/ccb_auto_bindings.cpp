#include "engine/builder/CCBAnimationManager.h"
#include "engine/builder/CCBReader.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

const Class ccb_reader_class = declare<builder::CCBReader>("cc.CCBReader", "cc.Ref", {});
const Class ccb_animation_manager_class =
    declare<builder::CCBAnimationManager>("cc.CCBAnimationManager", "cc.Ref", {});

}  // namespace

const Module ccb_module{"cc", "lua_engine_builder", {&ccb_reader_class, &ccb_animation_manager_class}};

}  // namespace bindings
