#include "platform/bindings/modules.h"
#include "platform/bindings/physics/physics_classes.h"

namespace bindings {

// In registration order: a base before the classes derived from it.
const Module physics_module{"cc", "lua_engine_physics", {
    &physics::world_class,
    &physics::body_class,
    &physics::shape_class,
    &physics::shape_circle_class,
    &physics::shape_polygon_class,
    &physics::shape_box_class,
    &physics::shape_edge_segment_class,
    &physics::shape_edge_polygon_class,
    &physics::shape_edge_box_class,
    &physics::shape_edge_chain_class,
    &physics::joint_class,
    &physics::joint_pin_class,
    &physics::contact_class,
    &physics::contact_pre_solve_class,
    &physics::contact_post_solve_class,
    &physics::contact_listener_class,
}};

}  // namespace bindings
