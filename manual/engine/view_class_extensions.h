#pragma once

struct lua_State;

// The per-class registrations of the console, the program state, the
// cameras, the application, the texture cache and the GL view (module "cc").

// console_script_extensions.cpp
void register_console_extensions(lua_State* L);
// gl_program_state_script_extensions.cpp
void register_gl_program_state_extensions(lua_State* L);
// camera_script_extensions.cpp
void register_orbit_camera_extensions(lua_State* L);
void register_camera_extensions(lua_State* L);
// view_script_extensions.cpp
void register_application_extensions(lua_State* L);
void register_gl_view_extensions(lua_State* L);
// texture_cache_script_extensions.cpp
void register_texture_cache_extensions(lua_State* L);
