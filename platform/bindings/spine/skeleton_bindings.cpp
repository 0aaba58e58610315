/*
 * Defines the two skeleton class tables that spine_classes.h declares extern. That include must
 * stay, because it gives these const objects external linkage and lets other files point at them.
 */
#include "platform/bindings/spine/spine_classes.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SkeletonRenderer.h"

namespace bindings::spine_classes {

using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

const Class skeleton_renderer_class = declare<SkeletonRenderer>("sp.SkeletonRenderer", "cc.Node", {
    method<&SkeletonRenderer::setBlendFunc>("setBlendFunc"),
    method<&SkeletonRenderer::getBlendFunc>("getBlendFunc"),
});
const Class skeleton_animation_class =
    declare<SkeletonAnimation>("sp.SkeletonAnimation", "sp.SkeletonRenderer", {});

}  // namespace bindings::spine_classes
