#pragma once

struct lua_State;

// host.drawn(drawNode): what the node keeps to draw, as
// {triangles = n, lines = n, points = {{x =, y =, size =}, ...}}.
int host_drawn(lua_State* L);
