#pragma once

struct lua_State;

// Input that script tests inject through the engine's real paths: the view's
// touch handling, the event dispatcher and the device's accelerometer.
//   host.touch(phase, id, x, y)   phase "began", "moved", "ended" or
//                                 "cancelled"; x, y in view pixels, origin
//                                 at the top left
//   host.key(code, pressed)       a keyboard event with that key code
//   host.mouse(type, x, y [, button])
//                                 a mouse event, type "down", "up", "move"
//                                 or "scroll", at x, y in view pixels
//                                 (origin at the top left); button 0 left,
//                                 1 right, 2 middle, none by default
//   host.accelerate(x, y, z, t)   one accelerometer sample; answers whether
//                                 it was sent (the accelerometer is on)
int host_touch(lua_State* L);
int host_key(lua_State* L);
int host_mouse(lua_State* L);
int host_accelerate(lua_State* L);

// Gives the director a headless 960 x 640 view when it has none.
void ensure_headless_view();
