// The scene of a physics world and its three queries, which call a Lua
// function once per hit while they run. The function is kept under a
// temporary handler id for the call; a handler that is not a function, that
// answers false, nil, nothing or 0, or that raises an error, ends the query.
#include <lua.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "manual/conversions.h"
#include "manual/engine/physics_handler_call.h"
#include "manual/engine/physics_script_functions.h"

using binding::Checks;
using binding::kCountTextBlankBeforeNewline;
using engine::PhysicsRayCastInfo;
using engine::PhysicsShape;
using engine::PhysicsWorld;

namespace {

void push_world(lua_State* L, PhysicsWorld& world) { push_object(L, "cc.PhysicsWorld", &world); }

// Of queryPoint and queryRect: the shape found.
struct physics_query_shape_callback {
    int handler;
    bool operator()(PhysicsWorld& world, PhysicsShape& shape, void*) const {
        return call_physics_handler(handler, [&](lua_State* L) {
                   push_world(L, world);
                   push_object(L, "cc.PhysicsShape", &shape);
                   return 2;
               }) != 0;
    }
};

struct physics_ray_cast_callback {
    int handler;
    bool operator()(PhysicsWorld& world, const PhysicsRayCastInfo& info, void*) const {
        return call_physics_handler(handler, [&](lua_State* L) {
                   push_world(L, world);
                   push_physics_raycast_info(L, info);
                   return 2;
               }) != 0;
    }
};

PhysicsWorld* world_of(const Checks& check, const char* name, const char* shown, int expected) {
    auto* world = check.self<PhysicsWorld>("cc.PhysicsWorld", name);
    check.count(shown, expected, kCountTextBlankBeforeNewline);
    return world;
}

// The query's result: the world, which is still argument 1 after the handler calls.
int world_result(lua_State* L, int handler) {
    if (handler) toluafix_drop_function(L, handler);
    lua_pushvalue(L, 1);
    return 1;
}

}  // namespace

namespace physics_script {

int getScene(lua_State* L, Checks& check) {
    PhysicsWorld* world = world_of(check, "cc.PhysicsWorld:getScene", "getScene", 0);
    push_object(L, "cc.Scene", world->getScene());
    return 1;
}

int queryPoint(lua_State* L, Checks& check) {
    PhysicsWorld* world = world_of(check, "cc.PhysicsWorld:queryPoint", "queryPoint", 2);
    const int handler = toluafix_store_function(L, 2, 0);
    engine::Vec2 point;
    if (!read_vec2(L, 3, &point, "cc.PhysicsWorld:queryPoint")) {
        if (handler) toluafix_drop_function(L, handler);
        return 0;
    }
    world->queryPoint(physics_query_shape_callback{handler}, point, nullptr);
    return world_result(L, handler);
}

int queryRect(lua_State* L, Checks& check) {
    PhysicsWorld* world = world_of(check, "cc.PhysicsWorld:queryRect", "queryRect", 2);
    const int handler = toluafix_store_function(L, 2, 0);
    engine::Rect rect;
    if (!read_rect(L, 3, &rect, "cc.PhysicsWorld:queryRect")) {
        if (handler) toluafix_drop_function(L, handler);
        return 0;
    }
    world->queryRect(physics_query_shape_callback{handler}, rect, nullptr);
    return world_result(L, handler);
}

int rayCast(lua_State* L, Checks& check) {
    PhysicsWorld* world = world_of(check, "cc.PhysicsWorld:rayCast", "rayCast", 3);
    const int handler = toluafix_store_function(L, 2, 0);
    engine::Vec2 start, end;
    if (!read_vec2(L, 3, &start, "cc.PhysicsWorld:rayCast") || !read_vec2(L, 4, &end, "cc.PhysicsWorld:rayCast")) {
        if (handler) toluafix_drop_function(L, handler);
        return 0;
    }
    world->rayCast(physics_ray_cast_callback{handler}, start, end, nullptr);
    return world_result(L, handler);
}

}  // namespace physics_script
