// The module cc.DrawPrimitives, a line per function in the table shape of
// "gl": Lua name, the name its error text gives, argument kinds and the call.
// Points and colours are tables, read as records; nothing here outlives a call.
#include <tolua++.h>

#include "engine/core/PointArray.h"
#include "engine/renderer/DrawPrimitives.h"
#include "manual/gl/gl_function_table.h"
#include "manual/record_conversions.h"

namespace gl_module {

namespace {

namespace draw = engine::DrawPrimitives;
using engine::Color4F;
using engine::Vec2;
using R = Result;
using A = const Args&;

Vec2 point(A a, int k) {
    Vec2 value;
    read_vec2(a.state(), a.position(k), &value);
    return value;
}

Color4F color(A a, int k) {
    Color4F value;
    read_color4f(a.state(), a.position(k), &value);
    return value;
}

// Elements 1 to count of the list at argument 1, each a point table, in a
// buffer Lua owns. A count past the list's length is never allocated: the
// element after the last is nil, and the first element that is no table
// raises `text` (argument -1) through tolua++'s report. Raw reads, so each
// element is read once and the length bounds the walk.
const Vec2* counted_points(A a, uint32_t count, const char* text) {
    lua_State* L = a.state();
    const uint64_t length = lua_objlen(L, 1);
    const bool fits = count <= length;
    const uint64_t walked = fits ? count : length + 1;
    auto* points = fits ? reinterpret_cast<Vec2*>(zeroed_buffer(L, uint64_t{count} * sizeof(Vec2))) : nullptr;
    for (uint64_t k = 1; k <= walked; ++k) {
        lua_rawgeti(L, 1, static_cast<int>(k));
        tolua_Error err;
        if (!tolua_istable(L, -1, 0, &err)) tolua_error(L, text, &err);
        if (points) read_vec2(L, lua_gettop(L), &points[k - 1]);
        lua_pop(L, 1);
    }
    return points;
}

int draw_points(A a) {
    const uint32_t count = a.u(1);
    if (count) draw::drawPoints(counted_points(a, count, "#ferror in function 'drawPoints'."), count);
    return 0;
}

int draw_poly(A a) {
    const uint32_t count = a.u(1);
    if (count)
        draw::drawPoly(counted_points(a, count, "#ferror in function 'ccDrawPoly'."), count,
                       lua_toboolean(a.state(), a.position(2)) != 0);
    return 0;
}

int draw_solid_poly(A a) {
    const uint32_t count = a.u(1);
    if (!count) return 0;
    const Vec2* points = counted_points(a, count, "#ferror in function 'drawSolidPoly'.");
    draw::drawSolidPoly(points, count, color(a, 2));
    return 0;
}

// The list at argument 1 as a point array; null when an element is no table
// or the list is empty, which draws nothing.
engine::PointArray* spline_points(A a) {
    Vec2* points = nullptr;
    int count = 0;
    if (!read_vec2_array(a.state(), a.position(0), &points, &count) || !points) return nullptr;
    engine::PointArray* array = engine::PointArray::create(count);
    for (int i = 0; i < count; ++i) array->addControlPoint(points[i]);
    delete[] points;
    return array;
}

int draw_catmull_rom(A a) {
    if (engine::PointArray* points = spline_points(a)) draw::drawCatmullRom(points, a.u(1));
    return 0;
}

int draw_cardinal_spline(A a) {
    if (engine::PointArray* points = spline_points(a)) draw::drawCardinalSpline(points, a.f(1), a.u(2));
    return 0;
}

bool flag(A a, int k) { return lua_toboolean(a.state(), a.position(k)) != 0; }

}  // namespace

extern const Row kDrawPrimitivesRows[] = {
    {"drawPoint", "drawPoint", "t", R::none, nullptr, [](A a) { draw::drawPoint(point(a, 0)); return 0; }},
    {"drawPoints", "drawPoints", "ti", R::none, nullptr, draw_points},
    {"drawLine", "drawLine", "tt", R::none, nullptr, [](A a) { draw::drawLine(point(a, 0), point(a, 1)); return 0; }},
    {"drawRect", "drawRect", "tt", R::none, nullptr, [](A a) { draw::drawRect(point(a, 0), point(a, 1)); return 0; }},
    {"drawSolidRect", "drawSolidRect", "ttt", R::none, nullptr, [](A a) { draw::drawSolidRect(point(a, 0), point(a, 1), color(a, 2)); return 0; }},
    {"drawPoly", "ccDrawPoly", "tiB", R::none, nullptr, draw_poly},
    {"drawSolidPoly", "drawSolidPoly", "tit", R::none, nullptr, draw_solid_poly},
    {"drawCircle", "drawCircle", "tffiBff", R::none, nullptr, [](A a) { draw::drawCircle(point(a, 0), a.f(1), a.f(2), a.u(3), flag(a, 4), a.f(5), a.f(6)); return 0; }},
    {"drawSolidCircle", "drawSolidCircle", "tffiff", R::none, nullptr, [](A a) { draw::drawSolidCircle(point(a, 0), a.f(1), a.f(2), a.u(3), a.f(4), a.f(5)); return 0; }},
    {"drawQuadBezier", "drawQuadBezier", "ttti", R::none, nullptr, [](A a) { draw::drawQuadBezier(point(a, 0), point(a, 1), point(a, 2), a.u(3)); return 0; }},
    {"drawCubicBezier", "drawCubicBezier", "tttti", R::none, nullptr, [](A a) { draw::drawCubicBezier(point(a, 0), point(a, 1), point(a, 2), point(a, 3), a.u(4)); return 0; }},
    {"drawCatmullRom", "drawCatmullRom", "ti", R::none, nullptr, draw_catmull_rom},
    {"drawCardinalSpline", "drawCardinalSpline", "tfi", R::none, nullptr, draw_cardinal_spline},
    {"drawColor4B", "drawColor4B", "iiii", R::none, nullptr, [](A a) { draw::setDrawColor4B(a.b8(0), a.b8(1), a.b8(2), a.b8(3)); return 0; }},
    {"drawColor4F", "drawColor4F", "ffff", R::none, nullptr, [](A a) { draw::setDrawColor4F(a.f(0), a.f(1), a.f(2), a.f(3)); return 0; }},
    {"setPointSize", "setPointSize", "f", R::none, nullptr, [](A a) { draw::setPointSize(a.f(0)); return 0; }},
};
extern const int kDrawPrimitivesRowCount = static_cast<int>(sizeof kDrawPrimitivesRows / sizeof kDrawPrimitivesRows[0]);

}  // namespace gl_module
