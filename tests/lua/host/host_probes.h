#pragma once

struct lua_State;

// host.drawn(drawNode): what the node keeps to draw, as
// {triangles = n, lines = n, points = {{x =, y =, size =}, ...}}.
int host_drawn(lua_State* L);

// host.live(): how many engine values that Lua may own exist, as
// {properties = n, polygons = n, generators = n}.
int host_live(lua_State* L);
