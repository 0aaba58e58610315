/*
 * Fills the Lua class tables of the physics classes with hand-written functions, a spelling alias
 * and the debug draw constants, and sets one global number. The class tables are looked up in the
 * Lua registry by type name, and the local helpers leave the stack as they found it. Order matters
 * in one place: an alias copies the value a field has at that moment, so the function must be
 * registered before its alias.
 */
#include "manual/engine/physics_script_extensions.h"

#include <lua.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "manual/engine/physics_script_functions.h"

using binding::bound;
using namespace physics_script;

namespace {

// Writes the fields straight into the class table with raw access, so no metamethod of the class
// runs.
void set_number_fields(lua_State* L, const char* luaType, std::initializer_list<std::pair<const char*, int>> fields) {
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // A class that was not registered yields nil here; nothing is written then, and the pop below
    // removes the nil just as it would the table.
    if (lua_istable(L, -1))
        for (const auto& [name, value] : fields) {
            lua_pushstring(L, name);
            lua_pushnumber(L, value);
            // With the key at -2 and the value at -1, the class table is at -3; the call pops
            // both, so each round starts with the table on top.
            lua_rawset(L, -3);
        }
    lua_pop(L, 1);
}

// Gives the field called name a second key in the same class table. If name is not there, the
// alias is set to nil, which leaves it absent.
void alias_field(lua_State* L, const char* luaType, const char* alias, const char* name) {
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, alias);
        lua_pushstring(L, name);
        // The stack is table, alias, name; the lookup replaces name with its value. That leaves
        // table, alias, value, so -3 is still the table for the store that follows.
        lua_rawget(L, -3);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

}  // namespace

int register_physics_script_extensions(lua_State* L) {
    using engine::PhysicsWorld;
    binding::extend_class(L, "cc.PhysicsBody", {
        {"getJoints", bound<getJoints>},
        {"createPolygon", bound<createPolygon>},
        {"createEdgeChain", bound<createEdgeChain>},
        {"createEdgePolygon", bound<createEdgePolygon>},
    });
    binding::extend_class(L, "cc.PhysicsShape", {
        {"recenterPoints", bound<recenterPoints>},
        {"getPolygonCenter", bound<getPolygonCenter>},
    });
    // The same function under its misspelt name too: scripts call it by both.
    alias_field(L, "cc.PhysicsShape", "getPolyonCenter", "getPolygonCenter");
    binding::extend_class(L, "cc.PhysicsShapeBox", {{"getPoints", bound<getBoxPoints>}});
    binding::extend_class(L, "cc.PhysicsShapeEdgeBox", {{"getPoints", bound<getEdgeBoxPoints>}});
    binding::extend_class(L, "cc.PhysicsShapePolygon", {
        {"getPoints", bound<getPolygonPoints>},
        {"create", bound<createShapePolygon>},
        {"calculateArea", bound<calculateArea>},
        {"calculateMoment", bound<calculateMoment>},
    });
    binding::extend_class(L, "cc.PhysicsShapeEdgePolygon", {
        {"getPoints", bound<getEdgePolygonPoints>},
        {"create", bound<createShapeEdgePolygon>},
    });
    binding::extend_class(L, "cc.PhysicsShapeEdgeChain", {
        {"getPoints", bound<getEdgeChainPoints>},
        {"create", bound<createShapeEdgeChain>},
    });
    binding::extend_class(L, "cc.PhysicsWorld", {
        {"getScene", bound<getScene>},
        {"queryPoint", bound<queryPoint>},
        {"queryRect", bound<queryRect>},
        {"rayCast", bound<rayCast>},
    });
    // These go in as plain Lua numbers on the class table, so a script reads them as
    // cc.PhysicsWorld.DEBUGDRAW_ALL without needing a world.
    set_number_fields(L, "cc.PhysicsWorld", {
        {"DEBUGDRAW_NONE", PhysicsWorld::DEBUGDRAW_NONE},
        {"DEBUGDRAW_SHAPE", PhysicsWorld::DEBUGDRAW_SHAPE},
        {"DEBUGDRAW_JOINT", PhysicsWorld::DEBUGDRAW_JOINT},
        {"DEBUGDRAW_CONTACT", PhysicsWorld::DEBUGDRAW_CONTACT},
        {"DEBUGDRAW_ALL", PhysicsWorld::DEBUGDRAW_ALL},
    });
    binding::extend_class(L, "cc.EventListenerPhysicsContact", {{"registerScriptHandler", bound<registerScriptHandler>}});
    lua_pushstring(L, "PHYSICS_INFINITY");
    lua_pushnumber(L, engine::PHYSICS_INFINITY);
    // LUA_GLOBALSINDEX is the Lua 5.1 pseudo-index of the globals table, so scripts see
    // PHYSICS_INFINITY as a global and not as a field of a class.
    lua_rawset(L, LUA_GLOBALSINDEX);
    return 0;
}
