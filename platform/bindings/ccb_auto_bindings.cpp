/*
 * Declares two builder classes for scripts and gathers them into a module that fills the Lua table
 * "cc".
 */
#include "engine/builder/CCBAnimationManager.h"
#include "engine/builder/CCBReader.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using builder::CCBAnimationManager;
using builder::CCBReader;

const Class ccb_reader_class = declare<CCBReader>("cc.CCBReader", "cc.Ref", {
    method<&CCBReader::getOwner>("getOwner"),
    method<&CCBReader::getAnimationManager>("getAnimationManager"),
});
const Class ccb_animation_manager_class = declare<CCBAnimationManager>("cc.CCBAnimationManager", "cc.Ref", {
    method<&CCBAnimationManager::runAnimationsForSequenceNamed>("runAnimationsForSequenceNamed"),
});

}  // namespace

// The prefix only shapes error texts: a bad argument to getOwner is reported in
// 'lua_engine_builder_CCBReader_getOwner'.
const Module ccb_module{"cc", "lua_engine_builder", {&ccb_reader_class, &ccb_animation_manager_class}};

}  // namespace bindings
