// The physics functions that take a Lua array of {x, y} points. The points are
// converted into a native array that is freed on every road out; when the
// list gives no points (not a table, empty, or holding a non-table) the two
// log lines are written and nothing is returned: Chipmunk aborts the process
// on an empty point list.
#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsEdgeShapes.h"
#include "engine/physics/PhysicsSolidShapes.h"
#include "manual/conversions.h"
#include "manual/engine/physics_script_functions.h"

using binding::Checks;
using binding::kCountTextBlankAfterNewline;
using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::PhysicsShape;
using engine::PhysicsShapeEdgeChain;
using engine::PhysicsShapeEdgePolygon;
using engine::PhysicsShapePolygon;
using engine::Vec2;

namespace {

// Built before the program's entry point and never changed.
const PhysicsMaterial kDefaultBodyMaterial(0.1f, 0.5f, 0.5f);
const PhysicsMaterial kDefaultShapeMaterial;

// One function's names: in its count text, in its conversions, in its log line.
struct Names {
    const char* name;
    const char* conversion;
    const char* logged;
};

// The points at `index`, or null after the two log lines.
Vec2* read_points(lua_State* L, int index, const Names& names, int line, int* count) {
    Vec2* points = nullptr;
    read_vec2_array(L, index, &points, count, names.conversion);
    if (!points) {
        engine::log("lua: ERROR: File %s: Line: %d, Function: %s", __FILE__, line, names.logged);
        engine::log("Invalid Native Object");
    }
    return points;
}

bool read_extra(lua_State* L, int index, Vec2* out, const char* conversion) { return read_vec2(L, index, out, conversion); }
bool read_extra(lua_State* L, int index, float* out, const char* conversion) {
    double value;
    if (!read_number(L, index, &value, conversion)) return false;
    *out = static_cast<float>(value);
    return true;
}

// A creator of the form (points [, material [, extra]]), where the extra
// argument is an offset or a border width.
template <class Result, class Extra>
int create_from_points(lua_State* L, Checks& check, const Names& names, int line, const PhysicsMaterial& material,
                       Extra extra, Result* (*create)(const Vec2*, int, const PhysicsMaterial&, Extra),
                       const char* resultType) {
    const int argc = check.count_between(names.name, 1, 3, 2, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, line, &count);
    if (!points) return 0;
    PhysicsMaterial chosen = material;
    const bool read = (argc < 2 || read_physics_material(L, 3, &chosen, names.conversion)) &&
                      (argc < 3 || read_extra(L, 4, &extra, names.conversion));
    Result* result = read ? create(points, count, chosen, extra) : nullptr;
    delete[] points;
    if (!read) return 0;
    push_object(L, resultType, result);
    return 1;
}

// The engine's creators with every argument spelled out, as the shared form takes them.
PhysicsShapePolygon* new_polygon(const Vec2* points, int count, const PhysicsMaterial& material, Vec2 offset) {
    return PhysicsShapePolygon::create(points, count, material, offset);
}
PhysicsBody* new_polygon_body(const Vec2* points, int count, const PhysicsMaterial& material, Vec2 offset) {
    return PhysicsBody::createPolygon(points, count, material, offset);
}
PhysicsBody* new_edge_chain_body(const Vec2* points, int count, const PhysicsMaterial& material, float border) {
    return PhysicsBody::createEdgeChain(points, count, material, border);
}
PhysicsBody* new_edge_polygon_body(const Vec2* points, int count, const PhysicsMaterial& material, float border) {
    return PhysicsBody::createEdgePolygon(points, count, material, border);
}
PhysicsShapeEdgePolygon* new_edge_polygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                          float border) {
    return PhysicsShapeEdgePolygon::create(points, count, material, border);
}
PhysicsShapeEdgeChain* new_edge_chain(const Vec2* points, int count, const PhysicsMaterial& material, float border) {
    return PhysicsShapeEdgeChain::create(points, count, material, border);
}

}  // namespace

namespace physics_script {

int createPolygon(lua_State* L, Checks& check) {
    static const Names names{"createPolygon", "cc.PhysicsBody:createPolygon",
                             "lua_engine_physics_PhysicsBody_createPolygon"};
    return create_from_points(L, check, names, __LINE__, kDefaultBodyMaterial, Vec2::ZERO, new_polygon_body,
                              "cc.PhysicsBody");
}

int createEdgeChain(lua_State* L, Checks& check) {
    static const Names names{"createEdgeChain", "cc.PhysicsBody:createEdgeChain",
                             "lua_engine_physics_PhysicsBody_createEdgeChain"};
    return create_from_points(L, check, names, __LINE__, kDefaultBodyMaterial, 1.0f, new_edge_chain_body,
                              "cc.PhysicsBody");
}

int createEdgePolygon(lua_State* L, Checks& check) {
    static const Names names{"createEdgePolygon", "cc.PhysicsBody:createEdgePolygon",
                             "lua_engine_physics_PhysicsBody_createEdgePolygon"};
    return create_from_points(L, check, names, __LINE__, kDefaultBodyMaterial, 1.0f, new_edge_polygon_body,
                              "cc.PhysicsBody");
}

int createShapePolygon(lua_State* L, Checks& check) {
    static const Names names{"create", "cc.PhysicsShapePolygon:create", "lua_engine_physics_PhysicsShapePolygon_create"};
    return create_from_points(L, check, names, __LINE__, kDefaultShapeMaterial, Vec2::ZERO, new_polygon,
                              "cc.PhysicsShapePolygon");
}

int createShapeEdgePolygon(lua_State* L, Checks& check) {
    static const Names names{"create", "cc.PhysicsShapeEdgePolygon:create",
                             "lua_engine_physics_PhysicsShapeEdgePolygon_create"};
    return create_from_points(L, check, names, __LINE__, kDefaultShapeMaterial, 1.0f, new_edge_polygon,
                              "cc.PhysicsShapeEdgePolygon");
}

int createShapeEdgeChain(lua_State* L, Checks& check) {
    static const Names names{"create", "cc.PhysicsShapeEdgeChain:create",
                             "lua_engine_physics_PhysicsShapeEdgeChain_create"};
    return create_from_points(L, check, names, __LINE__, kDefaultShapeMaterial, 1.0f, new_edge_chain,
                              "cc.PhysicsShapeEdgeChain");
}

int recenterPoints(lua_State* L, Checks& check) {
    static const Names names{"recenterPoints", "cc.PhysicsShape:recenterPoints",
                             "lua_engine_physics_PhysicsShape_recenterPoints"};
    const int argc = check.count_between(names.name, 1, 2, 2, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, __LINE__, &count);
    if (!points) return 0;
    Vec2 center;
    if (argc == 2 && !read_vec2(L, 3, &center, names.conversion)) {
        delete[] points;
        return 0;
    }
    PhysicsShape::recenterPoints(points, count, center);
    push_vec2_array(L, points, count);
    delete[] points;
    return 1;
}

int getPolygonCenter(lua_State* L, Checks& check) {
    static const Names names{"getPolygonCenter", "cc.PhysicsShape:getPolygonCenter",
                             "lua_engine_physics_PhysicsShape_getPolygonCenter"};
    check.count(names.name, 1, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, __LINE__, &count);
    if (!points) return 0;
    const Vec2 center = PhysicsShape::getPolygonCenter(points, count);
    delete[] points;
    push_vec2(L, center);
    return 1;
}

int calculateArea(lua_State* L, Checks& check) {
    static const Names names{"calculateArea", "cc.PhysicsShapePolygon:calculateArea",
                             "lua_engine_physics_PhysicsShapePolygon_calculateArea"};
    check.count(names.name, 1, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, __LINE__, &count);
    if (!points) return 0;
    const float area = PhysicsShapePolygon::calculateArea(points, count);
    delete[] points;
    lua_pushnumber(L, area);
    return 1;
}

int calculateMoment(lua_State* L, Checks& check) {
    static const Names names{"calculateMoment", "cc.PhysicsShapePolygon:calculateMoment",
                             "lua_engine_physics_PhysicsShapePolygon_calculateMoment"};
    const int argc = check.count_between(names.name, 2, 3, 3, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 3, names, __LINE__, &count);
    if (!points) return 0;
    float mass = 0;
    Vec2 offset;
    const bool read = read_extra(L, 2, &mass, names.conversion) &&
                      (argc < 3 || read_vec2(L, 4, &offset, names.conversion));
    const float moment = read ? PhysicsShapePolygon::calculateMoment(mass, points, count, offset) : 0.0f;
    delete[] points;
    if (!read) return 0;
    lua_pushnumber(L, moment);
    return 1;
}

}  // namespace physics_script
