/*
 * Adds the hand-written functions to the classes of module "cc" by walking one constant table of
 * registration functions. The rows share one signature and no row passes a result to the next: the
 * Lua state is all they have in common. Each registration looks for its own class table, so
 * whatever creates those tables has to run first; a class table that appears afterwards gets
 * nothing from this pass. To bring in another class, declare its registration in one of the
 * included headers and give it a row.
 */
#include "manual/engine/core_script_extensions.h"

#include "manual/engine/core_class_extensions.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/engine/view_class_extensions.h"
#include "manual/tolua_fix.h"

namespace {

using Registration = void (*)(lua_State*);

// In this order: a later row that sets a name again would replace an earlier one.
constexpr Registration kCoreClassRegistrations[] = {
    register_node_extensions,                               // 1 cc.Node
    register_scene_extensions,                              // 2 cc.Scene
    register_layer_extensions,                              // 3 cc.Layer
    register_menu_item_extensions,                          // 4 cc.MenuItem
    register_menu_item_image_extensions,                    // 5 cc.MenuItemImage
    register_menu_item_label_extensions,                    // 6 cc.MenuItemLabel
    register_menu_item_font_extensions,                     // 7 cc.MenuItemFont
    register_menu_item_sprite_extensions,                   // 8 cc.MenuItemSprite
    register_menu_item_toggle_extensions,                   // 9 cc.MenuItemToggle
    register_menu_extensions,                               // 10 cc.Menu
    register_scheduler_extensions,                          // 11 cc.Scheduler
    register_sequence_extensions,                           // 12 cc.Sequence
    register_call_func_extensions,                          // 13 cc.CallFunc
    register_spawn_extensions,                              // 14 cc.Spawn
    register_cardinal_spline_by_extensions,                 // 15 cc.CardinalSplineBy
    register_catmull_rom_by_extensions,                     // 16 cc.CatmullRomBy
    register_catmull_rom_to_extensions,                     // 17 cc.CatmullRomTo
    register_bezier_by_extensions,                          // 18 cc.BezierBy
    register_bezier_to_extensions,                          // 19 cc.BezierTo
    register_draw_node_extensions,                          // 20 cc.DrawNode
    register_sprite_extensions,                             // 21 cc.Sprite
    register_layer_color_extensions,                        // 22 cc.LayerColor
    register_layer_multiplex_extensions,                    // 23 cc.LayerMultiplex
    register_particle_system_extensions,                    // 24 cc.ParticleSystem
    register_file_utils_extensions,                         // 25 cc.FileUtils
    register_user_default_extensions,                       // 26 cc.UserDefault
    register_gl_program_extensions,                         // 27 cc.GLProgram
    register_texture2d_extensions,                          // 28 cc.Texture2D
    register_sprite_batch_node_extensions,                  // 29 cc.SpriteBatchNode
    register_event_listener_keyboard_extensions,            // 30 cc.EventListenerKeyboard
    register_event_listener_touch_one_by_one_extensions,    // 31 cc.EventListenerTouchOneByOne
    register_event_listener_touch_all_at_once_extensions,   // 32 cc.EventListenerTouchAllAtOnce
    register_event_listener_mouse_extensions,               // 33 cc.EventListenerMouse
    register_event_listener_custom_extensions,              // 34 cc.EventListenerCustom
    register_event_listener_acceleration_extensions,        // 35 cc.EventListenerAcceleration
    register_action_camera_extensions,                      // 36 cc.ActionCamera
    register_grid_action_extensions,                        // 37 cc.GridAction
    register_motion_streak_extensions,                      // 38 cc.MotionStreak
    register_atlas_node_extensions,                         // 39 cc.AtlasNode
    register_particle_batch_node_extensions,                // 40 cc.ParticleBatchNode
    register_label_extensions,                              // 41 cc.Label
    register_tmx_tiled_map_extensions,                      // 42 cc.TMXTiledMap
    register_console_extensions,                            // 43 cc.Console
    register_gl_program_state_extensions,                   // 44 cc.GLProgramState
    register_orbit_camera_extensions,                       // 45 cc.OrbitCamera
    register_tmx_layer_extensions,                          // 46 cc.TMXLayer
    register_application_extensions,                        // 47 cc.Application
    register_texture_cache_extensions,                      // 48 cc.TextureCache
    register_gl_view_extensions,                            // 49 cc.GLView
    register_camera_extensions,                             // 50 cc.Camera
    register_properties_extensions,                         // 51 cc.Properties
    register_auto_polygon_extensions,                       // 52 cc.AutoPolygon
    register_polygon_info_extensions,                       // 53 cc.PolygonInfo
};

}  // namespace

// Walks the whole table once, from top to bottom. A registration returns nothing, so a class that
// was skipped because its table is missing cannot be told apart here from one that was extended;
// it shows only when a script finds the function absent.
int register_core_script_extensions(lua_State* L) {
    // A null state ends the call before the first row, since the registrations are handed L as it
    // stands. The result is the same 0 as after a full run, so the caller cannot tell the two
    // apart by it.
    if (!L) return 0;
    // The array's own size bounds the loop, so a new row is picked up with no count to maintain;
    // the numbers beside the rows are for the reader only. cc.Node in row 1 is extended before
    // cc.Scene in row 2, and cc.PolygonInfo in row 53 comes last.
    for (Registration registration : kCoreClassRegistrations) registration(L);
    return 0;
}
