/*
 * Reads counts and draw data out of live engine objects into plain Lua tables, so that a script
 * test can assert on them. Each function leaves its finished table on top of the Lua stack and
 * returns 1 to hand it over.
 */
#include "host_probes.h"

#include <lua.hpp>

#include "engine/base/Properties.h"
#include "engine/core/AutoPolygon.h"
#include "engine/core/DrawNode.h"
#include "manual/lua_type_names.h"

int host_drawn(lua_State* L) {
    // luaL_argerror does not return. The type is checked before the box is opened as a DrawNode;
    // the null check below covers a box that no longer holds a node.
    if (!is_usertype_arg(L, 1, "cc.DrawNode", 0)) return luaL_argerror(L, 1, "a cc.DrawNode expected");
    const auto* node = object_from_box<engine::DrawNode>(tolua_tousertype(L, 1, nullptr));
    if (!node) return luaL_argerror(L, 1, "a live cc.DrawNode expected");
    lua_newtable(L);
    // Vertices are stored flat, three to a triangle and two to a line: 6 triangle vertices report
    // 2.
    lua_pushinteger(L, static_cast<lua_Integer>(node->getTriangles().size() / 3));
    lua_setfield(L, -2, "triangles");
    lua_pushinteger(L, static_cast<lua_Integer>(node->getLines().size() / 2));
    lua_setfield(L, -2, "lines");
    lua_newtable(L);
    int i = 0;
    for (const engine::DrawNode::Point& point : node->getPoints()) {
        lua_newtable(L);
        lua_pushnumber(L, point.position.x);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, point.position.y);
        lua_setfield(L, -2, "y");
        lua_pushnumber(L, point.size);
        lua_setfield(L, -2, "size");
        // The increment comes first, so the array starts at index 1 as Lua expects.
        lua_rawseti(L, -2, ++i);
    }
    lua_setfield(L, -2, "points");
    return 1;
}

int host_live(lua_State* L) {
    lua_newtable(L);
    lua_pushinteger(L, engine::Properties::liveCount());
    lua_setfield(L, -2, "properties");
    lua_pushinteger(L, engine::PolygonInfo::liveCount());
    lua_setfield(L, -2, "polygons");
    lua_pushinteger(L, engine::AutoPolygon::liveCount());
    lua_setfield(L, -2, "generators");
    return 1;
}
