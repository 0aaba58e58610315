/*
 * Turns Lua calls on a DrawNode into engine draw calls. Each drawing function checks self and the
 * argument count, then reads the scalars and colours, and reads the point array last, so a bad
 * colour ends the call before any points are gathered. Polygons and point sets go through
 * read_points with a count from the script; the two splines go through read_point_array, which
 * takes the whole table. Self sits at stack position 1, so the first argument is at position 2.
 */
#include <new>

#include "engine/core/DrawNode.h"
#include "engine/core/PointArray.h"
#include "manual/binding_kit.h"
#include "manual/engine/blend_func_extensions.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"

// The DrawNode functions that take a Lua array of points. A counted read
// compares the count with the array's length before it allocates, and keeps
// the points in a buffer that Lua owns, so neither a huge count nor an error
// that unwinds the call leaves memory behind.

using namespace engine;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

// Elements 1 to `count` of the array at position 2, each a point table; null
// when the value is not a table, is shorter than `count`, or an element is no table.
const Vec2* read_points(lua_State* L, lua_Number count) {
    // Comparing as lua_Number lets signed and unsigned counts share one path. With three points in
    // the table, a count of 4 is refused and a count of 2 reads the first two. A negative count
    // would pass this test, so the caller has to reject it first.
    if (!lua_istable(L, 2) || count > static_cast<lua_Number>(lua_objlen(L, 2))) return nullptr;
    const auto n = static_cast<std::size_t>(count);
    // A zero count still asks for room for one point. The buffer stays on the Lua stack beneath
    // the elements read next, which keeps it from being collected until the C function returns.
    auto* points = static_cast<Vec2*>(lua_newuserdata(L, sizeof(Vec2) * (n ? n : 1)));
    for (std::size_t i = 0; i < n; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i + 1));
        // The userdata is raw memory, so the Vec2 is constructed in place before read_vec2 gets a
        // pointer to it.
        Vec2* point = new (&points[i]) Vec2();
        // lua_gettop gives the element's absolute index, which stays right even if further values
        // are pushed above it.
        const bool ok = lua_istable(L, -1) && read_vec2(L, lua_gettop(L), point);
        lua_pop(L, 1);
        if (!ok) return nullptr;
    }
    return points;
}

// The count at position 3 as read_uint32 reads it; 0 raises the count error.
bool read_count(lua_State* L, Checks& check, const char* name, int expected, unsigned int* count) {
    // A value that cannot be read gives false, on which the callers return without drawing.
    if (!read_uint32(L, 3, count, name)) return false;
    if (*count == 0) check.wrong_count(name, expected, kCountTextBlankBeforeNewline);
    return true;
}

int draw_polygon(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.DrawNode:drawPolygon";
    DrawNode* node = check.self<DrawNode>("cc.DrawNode", name);
    check.count(name, 5);
    // A count that is not a number reads as 0 and so ends in the same error as an explicit 0.
    const int count = truncate_to_int32(tolua_tonumber(L, 3, 0));
    if (count == 0) check.wrong_count(name, 5);
    // read_points converts the count to an unsigned size, where a negative one would become huge.
    if (count < 0) return 0;
    Color4F fill, border;
    if (!read_color4f(L, 4, &fill, name)) return 0;
    const auto width = static_cast<float>(tolua_tonumber(L, 5, 0));
    if (!read_color4f(L, 6, &border, name)) return 0;
    const Vec2* points = read_points(L, count);
    if (!points) return 0;
    node->drawPolygon(points, count, fill, width, border);
    return 0;
}

int draw_solid_poly(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.DrawNode:drawSolidPoly";
    DrawNode* node = check.self<DrawNode>("cc.DrawNode", name);
    check.count(name, 3, kCountTextBlankBeforeNewline);
    unsigned int count = 0;
    Color4F color;
    if (!read_count(L, check, name, 3, &count) || !read_color4f(L, 4, &color, name)) return 0;
    const Vec2* points = read_points(L, count);
    if (points) node->drawSolidPoly(points, count, color);
    return 0;
}

int draw_poly(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.DrawNode:drawPoly";
    DrawNode* node = check.self<DrawNode>("cc.DrawNode", name);
    check.count(name, 4, kCountTextBlankBeforeNewline);
    unsigned int count = 0;
    bool closed = false;
    Color4F color;
    if (!read_count(L, check, name, 4, &count) || !read_boolean(L, 4, &closed, name) ||
        !read_color4f(L, 5, &color, name))
        return 0;
    const Vec2* points = read_points(L, count);
    if (points) node->drawPoly(points, count, closed, color);
    return 0;
}

int draw_points(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.DrawNode:drawPoints";
    DrawNode* node = check.self<DrawNode>("cc.DrawNode", name);
    const int argc = check.count_of(name, {3, 4}, 3, kCountTextBlankBeforeNewline);
    unsigned int count = 0;
    if (!read_count(L, check, name, 3, &count)) return 0;
    // With four arguments position 4 is the point size and the colour moves to 5; with three the
    // colour is at 4 and the engine's overload without a size is called.
    const auto pointSize = static_cast<float>(argc == 4 ? tolua_tonumber(L, 4, 0) : 0);
    Color4F color;
    if (!read_color4f(L, argc == 4 ? 5 : 4, &color, name)) return 0;
    const Vec2* points = read_points(L, count);
    if (!points) return 0;
    if (argc == 4)
        node->drawPoints(points, count, pointSize, color);
    else
        node->drawPoints(points, count, color);
    return 0;
}

// The whole array at position 2 as a new PointArray; null when it is no array of point tables.
PointArray* read_point_array(lua_State* L, const char* name) {
    Vec2* points = nullptr;
    int count = 0;
    // On success this function owns the points, and the delete[] below releases them once each has
    // been added to the array.
    if (!read_vec2_array(L, 2, &points, &count, name)) return nullptr;
    PointArray* array = PointArray::create(count);
    for (int i = 0; i < count; ++i) array->addControlPoint(points[i]);
    delete[] points;
    return array;
}

int draw_cardinal_spline(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.DrawNode:drawCardinalSpline";
    DrawNode* node = check.self<DrawNode>("cc.DrawNode", name);
    check.count(name, 4, kCountTextBlankBeforeNewline);
    double tension = 0;
    unsigned int segments = 0;
    Color4F color;
    if (!read_number(L, 3, &tension, name) || !read_uint32(L, 4, &segments, name) ||
        !read_color4f(L, 5, &color, name))
        return 0;
    // Null means that the table did not convert, and the call then draws nothing.
    if (PointArray* array = read_point_array(L, name))
        node->drawCardinalSpline(array, static_cast<float>(tension), segments, color);
    return 0;
}

int draw_catmull_rom(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.DrawNode:drawCatmullRom";
    DrawNode* node = check.self<DrawNode>("cc.DrawNode", name);
    check.count(name, 3, kCountTextBlankBeforeNewline);
    unsigned int segments = 0;
    Color4F color;
    if (!read_uint32(L, 3, &segments, name) || !read_color4f(L, 4, &color, name)) return 0;
    if (PointArray* array = read_point_array(L, name)) node->drawCatmullRom(array, segments, color);
    return 0;
}

}  // namespace

void register_draw_node_extensions(lua_State* L) {
    // setBlendFunc is already a plain Lua C function, so it goes in without the bound wrapper that
    // the others need for their Checks argument.
    binding::extend_class(L, "cc.DrawNode", {
        {"drawPolygon", binding::bound<draw_polygon>},
        {"drawSolidPoly", binding::bound<draw_solid_poly>},
        {"drawPoly", binding::bound<draw_poly>},
        {"drawCardinalSpline", binding::bound<draw_cardinal_spline>},
        {"drawCatmullRom", binding::bound<draw_catmull_rom>},
        {"drawPoints", binding::bound<draw_points>},
        {"setBlendFunc", draw_node_set_blend_func},
    });
}
