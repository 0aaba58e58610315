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
// Used when a script gives a shape no material; bodies fall back to the one above. The creator
// records hold references to these two objects, so both must exist for as long as the records do.
const PhysicsMaterial kDefaultShapeMaterial;

// One function's names: in its count text, in its conversions, in its log line.
struct Names {
    const char* name;
    const char* conversion;
    const char* logged;
};

// The points at `index`, or null after the two log lines.
Vec2* read_points(lua_State* L, int index, const Names& names, int line, int* count) {
    // The pointer tells success from failure, so it must start as null. An array that is returned
    // belongs to the caller, who has to free it with delete[]. The line number is passed in so
    // that the log points at the script function and not at this helper.
    Vec2* points = nullptr;
    read_vec2_array(L, index, &points, count, names.conversion);
    if (!points) {
        engine::log("lua: ERROR: File %s: Line: %d, Function: %s", __FILE__, line, names.logged);
        engine::log("Invalid Native Object");
    }
    return points;
}

// The type of the creator's extra value picks the overload: a Vec2 is read as an offset table, a
// float as a plain number.
bool read_extra(lua_State* L, int index, Vec2* out, const char* conversion) { return read_vec2(L, index, out, conversion); }
bool read_extra(lua_State* L, int index, float* out, const char* conversion) {
    double value;
    // On failure the output is left alone.
    if (!read_number(L, index, &value, conversion)) return false;
    *out = static_cast<float>(value);
    return true;
}

// A creator of the form (points [, material [, extra]]), where the extra
// argument is an offset or a border width.
template <class Result, class Extra, class Param>
struct PointCreator {
    Names names;
    const char* resultType;
    const PhysicsMaterial& material;
    Extra extra;
    // Param is how the engine's function takes the extra value, while Extra is how the record
    // stores it. They are separate because a function pointer's type must match exactly: an offset
    // is stored as Vec2 but taken as const Vec2&.
    Result* (*create)(const Vec2*, int, const PhysicsMaterial&, Param);
};

// Reads the points, then the optional arguments, creates the object and frees the points. All the
// creators share it and differ only in their record.
template <class Result, class Extra, class Param>
int create_from_points(lua_State* L, Checks& check, const PointCreator<Result, Extra, Param>& creator, int line) {
    const Names& names = creator.names;
    // One to three arguments are accepted; the 2 is merely the figure named in the error text.
    const int argc = check.count_between(names.name, 1, 3, 2, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, line, &count);
    if (!points) return 0;
    // Copies of the defaults, so a script's values never change the record.
    PhysicsMaterial chosen = creator.material;
    Extra extra = creator.extra;
    // Only arguments that were given are read, and the first failure stops the rest. With points
    // alone nothing is read and the defaults apply: an edge chain body gets the material 0.1, 0.5,
    // 0.5 and a border of 1. A nil passed as the material still counts as given and goes through
    // the reader.
    const bool read = (argc < 2 || read_physics_material(L, 3, &chosen, names.conversion)) &&
                      (argc < 3 || read_extra(L, 4, &extra, names.conversion));
    Result* result = read ? creator.create(points, count, chosen, extra) : nullptr;
    // The array lives only until here, so a creator must not keep the pointer it was given.
    delete[] points;
    // An optional argument that does not read means that no object was created, so nothing is
    // returned.
    if (!read) return 0;
    push_object(L, creator.resultType, result);
    return 1;
}

// These overloads let measure_points push either kind of result: a vector goes to Lua as a table,
// a float as a number.
void push_measure(lua_State* L, Vec2 measure) { push_vec2(L, measure); }
void push_measure(lua_State* L, float measure) { lua_pushnumber(L, measure); }

// A measure of the form (points), pushed once the points are freed.
template <class Measure>
int measure_points(lua_State* L, Checks& check, const Names& names, int line, Measure (*measure)(const Vec2*, int)) {
    // Exactly one argument is allowed here, as these measures have no optional part.
    check.count(names.name, 1, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, line, &count);
    if (!points) return 0;
    const Measure result = measure(points, count);
    delete[] points;
    push_measure(L, result);
    return 1;
}

// The polygon shape's creator without its trailing radius, which scripts cannot give.
PhysicsShapePolygon* new_polygon(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset) {
    // Default arguments are not part of a function pointer's type, so the engine's creator does
    // not fit the record's field by itself. Calling it here lets its default radius apply.
    return PhysicsShapePolygon::create(points, count, material, offset);
}

using BodyWithOffset = PointCreator<PhysicsBody, Vec2, const Vec2&>;
using BodyWithBorder = PointCreator<PhysicsBody, float, float>;

// The fields follow the order in PointCreator: names, result type, default material, default extra
// value, creator. The result type must name the class that the creator returns, because the object
// is pushed under it.
const BodyWithOffset kPolygonBody{
    {"createPolygon", "cc.PhysicsBody:createPolygon", "lua_engine_physics_PhysicsBody_createPolygon"},
    "cc.PhysicsBody", kDefaultBodyMaterial, Vec2(), PhysicsBody::createPolygon};
const BodyWithBorder kEdgeChainBody{
    {"createEdgeChain", "cc.PhysicsBody:createEdgeChain", "lua_engine_physics_PhysicsBody_createEdgeChain"},
    "cc.PhysicsBody", kDefaultBodyMaterial, 1.0f, PhysicsBody::createEdgeChain};
const BodyWithBorder kEdgePolygonBody{
    {"createEdgePolygon", "cc.PhysicsBody:createEdgePolygon", "lua_engine_physics_PhysicsBody_createEdgePolygon"},
    "cc.PhysicsBody", kDefaultBodyMaterial, 1.0f, PhysicsBody::createEdgePolygon};
// The three shape creators are all named "create" in the count text; the other two names tell them
// apart. They use the shape default material, not the body one.
const PointCreator<PhysicsShapePolygon, Vec2, const Vec2&> kPolygonShape{
    {"create", "cc.PhysicsShapePolygon:create", "lua_engine_physics_PhysicsShapePolygon_create"},
    "cc.PhysicsShapePolygon", kDefaultShapeMaterial, Vec2(), new_polygon};
const PointCreator<PhysicsShapeEdgePolygon, float, float> kEdgePolygonShape{
    {"create", "cc.PhysicsShapeEdgePolygon:create", "lua_engine_physics_PhysicsShapeEdgePolygon_create"},
    "cc.PhysicsShapeEdgePolygon", kDefaultShapeMaterial, 1.0f, PhysicsShapeEdgePolygon::create};
const PointCreator<PhysicsShapeEdgeChain, float, float> kEdgeChainShape{
    {"create", "cc.PhysicsShapeEdgeChain:create", "lua_engine_physics_PhysicsShapeEdgeChain_create"},
    "cc.PhysicsShapeEdgeChain", kDefaultShapeMaterial, 1.0f, PhysicsShapeEdgeChain::create};

}  // namespace

namespace physics_script {

// The line macro is expanded here, so each of these functions logs its own line. The template
// arguments are deduced from the record, which fixes the result class and the kind of extra
// argument.
int createPolygon(lua_State* L, Checks& check) { return create_from_points(L, check, kPolygonBody, __LINE__); }
int createEdgeChain(lua_State* L, Checks& check) { return create_from_points(L, check, kEdgeChainBody, __LINE__); }
int createEdgePolygon(lua_State* L, Checks& check) { return create_from_points(L, check, kEdgePolygonBody, __LINE__); }
int createShapePolygon(lua_State* L, Checks& check) { return create_from_points(L, check, kPolygonShape, __LINE__); }
int createShapeEdgePolygon(lua_State* L, Checks& check) {
    return create_from_points(L, check, kEdgePolygonShape, __LINE__);
}
int createShapeEdgeChain(lua_State* L, Checks& check) { return create_from_points(L, check, kEdgeChainShape, __LINE__); }

// Moves the points in the native array and returns them as a new Lua list; the script's own list
// is unchanged.
int recenterPoints(lua_State* L, Checks& check) {
    static const Names names{"recenterPoints", "cc.PhysicsShape:recenterPoints",
                             "lua_engine_physics_PhysicsShape_recenterPoints"};
    const int argc = check.count_between(names.name, 1, 2, 2, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 2, names, __LINE__, &count);
    if (!points) return 0;
    // Used as it is when the script gives no second argument.
    Vec2 center;
    if (argc == 2 && !read_vec2(L, 3, &center, names.conversion)) {
        // This early return comes after the points were allocated, so it has to free them itself.
        delete[] points;
        return 0;
    }
    // Works in place, so the same array with the same count is what gets pushed. The push has to
    // come before the delete.
    PhysicsShape::recenterPoints(points, count, center);
    push_vec2_array(L, points, count);
    delete[] points;
    return 1;
}

// The measure returns a Vec2, so the script gets one table and not two numbers.
int getPolygonCenter(lua_State* L, Checks& check) {
    static const Names names{"getPolygonCenter", "cc.PhysicsShape:getPolygonCenter",
                             "lua_engine_physics_PhysicsShape_getPolygonCenter"};
    return measure_points(L, check, names, __LINE__, PhysicsShape::getPolygonCenter);
}

// The area comes back as a float and is pushed as a plain number.
int calculateArea(lua_State* L, Checks& check) {
    static const Names names{"calculateArea", "cc.PhysicsShapePolygon:calculateArea",
                             "lua_engine_physics_PhysicsShapePolygon_calculateArea"};
    return measure_points(L, check, names, __LINE__, PhysicsShapePolygon::calculateArea);
}

// The mass comes first, so the points are at position 3 and the optional offset at 4, one further
// than in the other functions here. The points are still read first, so a bad list writes its log
// lines even when the mass is bad too.
int calculateMoment(lua_State* L, Checks& check) {
    static const Names names{"calculateMoment", "cc.PhysicsShapePolygon:calculateMoment",
                             "lua_engine_physics_PhysicsShapePolygon_calculateMoment"};
    const int argc = check.count_between(names.name, 2, 3, 3, kCountTextBlankAfterNewline);
    int count = 0;
    Vec2* points = read_points(L, 3, names, __LINE__, &count);
    if (!points) return 0;
    float mass = 0;
    Vec2 offset;
    // The mass is always required; the offset is read only when a third argument was given, and
    // otherwise keeps its default.
    const bool read = read_extra(L, 2, &mass, names.conversion) &&
                      (argc < 3 || read_vec2(L, 4, &offset, names.conversion));
    // The 0 only fills the variable when a read failed. It never reaches the script, because that
    // case returns nothing once the points are freed.
    const float moment = read ? PhysicsShapePolygon::calculateMoment(mass, points, count, offset) : 0.0f;
    delete[] points;
    if (!read) return 0;
    lua_pushnumber(L, moment);
    return 1;
}

}  // namespace physics_script
