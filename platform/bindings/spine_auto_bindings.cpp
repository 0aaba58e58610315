/*
 * Declares the skeleton renderer and animation classes by name and base only, without bound
 * members, and lists both in spine_module with the base first.
 */
#include "platform/bindings/modules.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SkeletonRenderer.h"

namespace bindings {

namespace {

const Class skeleton_renderer_class = declare<spine::SkeletonRenderer>("sp.SkeletonRenderer", "cc.Node", {});
const Class skeleton_animation_class =
    declare<spine::SkeletonAnimation>("sp.SkeletonAnimation", "sp.SkeletonRenderer", {});

}  // namespace

const Module spine_module{"sp", "lua_engine_spine", {&skeleton_renderer_class, &skeleton_animation_class}};

}  // namespace bindings
