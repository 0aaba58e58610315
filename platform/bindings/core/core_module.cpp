#include "platform/bindings/core/core_classes.h"
#include "platform/bindings/modules.h"

namespace bindings {

// In registration order: a base before the classes derived from it.
const Module core_module{"cc", "lua_engine", {
    &core::ref_class,
    &core::node_class,
    &core::scene_class,
    &core::layer_class,
    &core::sprite_class,
    &core::menu_item_class,
    &core::menu_class,
    &core::action_class,
    &core::finite_time_action_class,
    &core::action_instant_class,
    &core::call_func_class,
    &core::call_func_n_class,
    &core::component_class,
    &core::touch_class,
    &core::director_class,
    &core::gl_view_class,
    &core::scheduler_class,
    &core::event_dispatcher_class,
    &core::event_class,
    &core::event_custom_class,
    &core::event_touch_class,
    &core::event_keyboard_class,
    &core::event_acceleration_class,
    &core::event_mouse_class,
    &core::event_listener_class,
    &core::event_listener_touch_one_by_one_class,
    &core::event_listener_touch_all_at_once_class,
    &core::event_listener_keyboard_class,
    &core::event_listener_mouse_class,
    &core::event_listener_acceleration_class,
    &core::event_listener_custom_class,
    &core::device_class,
    &core::file_utils_class,
    &core::texture2d_class,
    &core::sprite_batch_node_class,
    &core::draw_node_class,
    &core::layer_color_class,
    &core::layer_multiplex_class,
    &core::motion_streak_class,
    &core::atlas_node_class,
    &core::particle_system_class,
    &core::particle_system_quad_class,
    &core::particle_batch_node_class,
}};

}  // namespace bindings
