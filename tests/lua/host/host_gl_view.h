#pragma once

struct lua_State;

// host.openGLView([width, height]): gives the director a windowed view of
// width × height pixels (960 × 640 by default) with its GL context current;
// true, or false when no window can be made.
int host_open_gl_view(lua_State* L);
