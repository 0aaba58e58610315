#pragma once

// The class tables of the physics module, one file per bound class or small family.

#include "platform/bindings/binding_table.h"

namespace bindings::physics {

extern const Class world_class;
extern const Class body_class;
extern const Class shape_class;
extern const Class shape_circle_class;
extern const Class shape_polygon_class;
extern const Class shape_box_class;
extern const Class shape_edge_segment_class;
extern const Class shape_edge_polygon_class;
extern const Class shape_edge_box_class;
extern const Class shape_edge_chain_class;
extern const Class joint_class;
extern const Class joint_pin_class;
extern const Class contact_class;
extern const Class contact_pre_solve_class;
extern const Class contact_post_solve_class;
extern const Class contact_listener_class;

}  // namespace bindings::physics
