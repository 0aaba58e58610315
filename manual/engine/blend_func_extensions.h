#pragma once

struct lua_State;

// setBlendFunc of the classes that blend: two numbers (source, destination
// factor) set them; every other call goes to the class's generated binding
// with the same stack.
int sprite_set_blend_func(lua_State* L);
int sprite_batch_node_set_blend_func(lua_State* L);
int motion_streak_set_blend_func(lua_State* L);
int atlas_node_set_blend_func(lua_State* L);
int particle_batch_node_set_blend_func(lua_State* L);
int layer_color_set_blend_func(lua_State* L);
int particle_system_set_blend_func(lua_State* L);
int draw_node_set_blend_func(lua_State* L);
