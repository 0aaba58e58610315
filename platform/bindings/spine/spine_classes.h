#pragma once

// The class tables of the skeleton-animation module.

#include "platform/bindings/binding_table.h"

namespace bindings::spine_classes {

extern const Class skeleton_renderer_class;
extern const Class skeleton_animation_class;

}  // namespace bindings::spine_classes
