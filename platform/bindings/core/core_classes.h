/*
 * Declares the class tables shared between the files that define them and core_module.cpp, which
 * takes their addresses for its list. The extern does more than make the names visible: in C++ a
 * const object at namespace scope has internal linkage by default, so a defining file must include
 * this header for its table to be reachable from elsewhere. Declaring a table here registers
 * nothing; a class joins core_module only when its pointer is added to that list.
 */
#pragma once

// The class tables of the core module, one file per bound class or small family.

#include "platform/bindings/binding_table.h"

namespace bindings::core {

extern const Class ref_class;
extern const Class node_class;
extern const Class scene_class;
extern const Class layer_class;
extern const Class camera_class;
extern const Class sprite_class;
extern const Class label_class;
extern const Class menu_item_class;
extern const Class menu_item_label_class;
extern const Class menu_item_font_class;
extern const Class menu_item_sprite_class;
extern const Class menu_item_image_class;
extern const Class menu_item_toggle_class;
// Its parent is cc.Layer, so layer_class has to come before it in core_module's list.
extern const Class menu_class;
extern const Class action_class;
extern const Class finite_time_action_class;
extern const Class action_instant_class;
extern const Class call_func_class;
extern const Class call_func_n_class;
extern const Class action_interval_class;
extern const Class sequence_class;
extern const Class spawn_class;
extern const Class repeat_class;
extern const Class repeat_forever_class;
extern const Class delay_time_class;
extern const Class move_by_class;
extern const Class move_to_class;
extern const Class cardinal_spline_to_class;
extern const Class cardinal_spline_by_class;
extern const Class catmull_rom_to_class;
extern const Class catmull_rom_by_class;
extern const Class bezier_by_class;
extern const Class bezier_to_class;
extern const Class component_class;
extern const Class touch_class;
extern const Class director_class;
extern const Class gl_view_class;
extern const Class scheduler_class;
extern const Class event_dispatcher_class;
// The event tables that follow name cc.Event as their parent, so this one is registered ahead of
// them.
extern const Class event_class;
extern const Class event_custom_class;
extern const Class event_touch_class;
extern const Class event_keyboard_class;
extern const Class event_acceleration_class;
extern const Class event_mouse_class;
extern const Class event_listener_class;
// From here to event_listener_custom_class the tables name cc.EventListener as their parent, so
// event_listener_class goes first.
extern const Class event_listener_touch_one_by_one_class;
extern const Class event_listener_touch_all_at_once_class;
extern const Class event_listener_keyboard_class;
extern const Class event_listener_mouse_class;
extern const Class event_listener_acceleration_class;
extern const Class event_listener_custom_class;
extern const Class device_class;
extern const Class file_utils_class;
extern const Class gl_program_class;
extern const Class gl_program_cache_class;
extern const Class texture2d_class;
extern const Class sprite_batch_node_class;
extern const Class draw_node_class;
extern const Class layer_color_class;
extern const Class layer_gradient_class;
extern const Class layer_multiplex_class;
extern const Class motion_streak_class;
extern const Class atlas_node_class;
extern const Class particle_system_class;
// Its parent is cc.ParticleSystem rather than cc.Node, so it follows particle_system_class in
// registration order.
extern const Class particle_system_quad_class;
extern const Class particle_batch_node_class;
extern const Class user_default_class;
extern const Class polygon_info_class;
extern const Class properties_class;
extern const Class auto_polygon_class;
extern const Class tmx_layer_class;
extern const Class tmx_tiled_map_class;
extern const Class action_camera_class;
extern const Class orbit_camera_class;
extern const Class grid_action_class;
extern const Class flip_x3d_class;
extern const Class reverse_time_class;
extern const Class console_class;
extern const Class gl_program_state_class;
extern const Class application_class;
extern const Class texture_cache_class;

}  // namespace bindings::core
