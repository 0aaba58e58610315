#pragma once

struct lua_State;

//   host.openGLView([width, height])  gives the director a windowed view of
//                                     that frame (960 x 640 by default), its
//                                     design size the frame; true, or false
//                                     when no window can be made. From then
//                                     on every host.step frame draws and swaps.
int host_open_gl_view(lua_State* L);
