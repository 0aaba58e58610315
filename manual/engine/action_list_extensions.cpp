// The creators of actions whose arguments are lists: sequences and spawns of
// any number of actions, spline moves through an array of points and Bézier
// moves from one.
#include <memory>

#include "engine/core/ActionBezier.h"
#include "engine/core/ActionCatmullRom.h"
#include "engine/core/ActionInterval.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_class_extensions.h"

using binding::bound;
using binding::Checks;
using engine::FiniteTimeAction;
using engine::PointArray;
using engine::Vec2;

namespace {

// One array of actions, or the actions as arguments; what is no action is skipped.
template <class Action>
int create_from_actions(lua_State* L, const Checks& check, const char* name, const char* luaType) {
    // The count leaves out the class at position 1, so a lone argument is found at position 2.
    const int argc = check.argc();
    if (argc < 1) check.wrong_count(name, 1);
    engine::Vector<FiniteTimeAction*> actions;
    // create({a, b}) and create(a, b) both yield a vector of two actions. A table is read as the
    // list only when it is the sole argument.
    if (argc == 1 && lua_istable(L, 2))
        read_object_vector(L, 2, "cc.FiniteTimeAction", &actions);
    else
        read_args_as_object_vector(L, argc, "cc.FiniteTimeAction", &actions);
    // An empty table passes the count check above, so Action::create can be handed an empty
    // vector.
    push_object(L, luaType, Action::create(actions));
    return 1;
}

int create_sequence(lua_State* L, Checks& check) {
    return create_from_actions<engine::Sequence>(L, check, "cc.Sequence:create", "cc.Sequence");
}

int create_spawn(lua_State* L, Checks& check) {
    return create_from_actions<engine::Spawn>(L, check, "cc.Spawn:create", "cc.Spawn");
}

// The point array at position 3; null (with no array made) when it does not read.
struct Points {
    // Owns the array that read_vec2_array allocates and frees it with delete[], so the creators
    // can return early at any later step without releasing it themselves.
    std::unique_ptr<Vec2[]> points;
    int count = 0;
};
// Reads through a raw pointer because the reader fills a Vec2*, and takes ownership only once the
// read has succeeded. On failure the creators return no values to Lua.
bool read_points(lua_State* L, Points* out) {
    Vec2* points = nullptr;
    if (!read_vec2_array(L, 3, &points, &out->count)) return false;
    out->points.reset(points);
    return true;
}

// Narrows a Lua number to float. A failed read can still return 0, which is also a valid value, so
// callers must test ok rather than the result.
float read_float(lua_State* L, int index, bool* ok) {
    double value = 0;
    *ok = read_number(L, index, &value);
    return static_cast<float>(value);
}

// The spline creators: duration, points and, for a cardinal spline, its tension.
struct SplineCreator {
    const char* name;
    const char* luaType;
    // The number of arguments after the class. It also tells create_spline whether a tension
    // follows the points: 3 means yes, 2 means no.
    int expected;
    // A plain function pointer, so the lambdas below must not capture anything. That also lets
    // each record be constexpr.
    engine::ActionInterval* (*create)(float duration, PointArray* points, float tension);
};

// Shared body of the spline creators: it validates the count, reads the arguments in order, copies
// the points into an engine array and lets the record's create function build the action. An
// argument that does not read ends the call with no results.
int create_spline(lua_State* L, const Checks& check, const SplineCreator& creator) {
    check.count(creator.name, creator.expected);
    bool ok;
    const float duration = read_float(L, 2, &ok);
    if (!ok) return 0;
    Points points;
    if (!read_points(L, &points)) return 0;
    // Without a tension, ok still holds true from the duration, so the test below passes and 0 is
    // handed on.
    const float tension = creator.expected == 3 ? read_float(L, 4, &ok) : 0.0f;
    if (!ok) return 0;
    // An empty point table reads successfully, so it has to be caught here, before an array is
    // made for it. It is reported as a wrong argument count.
    if (points.count == 0) check.wrong_count(creator.name, creator.expected);
    PointArray* array = PointArray::create(points.count);
    if (!array) return 0;
    for (int i = 0; i < points.count; ++i) array->addControlPoint(points.points[i]);
    engine::ActionInterval* action = creator.create(duration, array, tension);
    if (!action) check.wrong_count(creator.name, creator.expected);
    push_object(L, creator.luaType, action);
    return 1;
}

constexpr SplineCreator kCardinalSplineBy{
    "cc.CardinalSplineBy:create", "cc.CardinalSplineBy", 3,
    [](float duration, PointArray* points, float tension) -> engine::ActionInterval* {
        return engine::CardinalSplineBy::create(duration, points, tension);
    }};
// The Catmull-Rom creators take no tension, so their lambdas leave that parameter unnamed and drop
// the 0 they receive.
constexpr SplineCreator kCatmullRomBy{"cc.CatmullRomBy:create", "cc.CatmullRomBy", 2,
                                      [](float duration, PointArray* points, float) -> engine::ActionInterval* {
                                          return engine::CatmullRomBy::create(duration, points);
                                      }};
constexpr SplineCreator kCatmullRomTo{"cc.CatmullRomTo:create", "cc.CatmullRomTo", 2,
                                      [](float duration, PointArray* points, float) -> engine::ActionInterval* {
                                          return engine::CatmullRomTo::create(duration, points);
                                      }};

// Taking the record as a template argument gives each spline its own function with the plain
// binding signature, which has no room for extra data. The records must therefore stay at
// namespace scope, where they have static storage.
template <const SplineCreator& creator>
int spline_creator(lua_State* L, Checks& check) {
    return create_spline(L, check, creator);
}

// The Bézier creators: the first two points are the control points, the third the end.
template <class Action>
int create_bezier(lua_State* L, const Checks& check, const char* name, const char* luaType) {
    check.count(name, 2);
    bool ok;
    const float duration = read_float(L, 2, &ok);
    if (!ok) return 0;
    Points points;
    // Three points are indexed below, so fewer end the call with no results. Points after the
    // third are ignored.
    if (!read_points(L, &points) || points.count < 3) return 0;
    // The config wants the end point first, then the two controls. Lua points {(10,20), (30,40),
    // (100,0)} become end (100,0) with controls (10,20) and (30,40).
    const engine::BezierConfig config{points.points[2], points.points[0], points.points[1]};
    Action* action = Action::create(duration, config);
    if (!action) check.wrong_count(name, 2);
    push_object(L, luaType, action);
    return 1;
}

int create_bezier_by(lua_State* L, Checks& check) {
    return create_bezier<engine::BezierBy>(L, check, "cc.BezierBy:create", "cc.BezierBy");
}

int create_bezier_to(lua_State* L, Checks& check) {
    return create_bezier<engine::BezierTo>(L, check, "cc.BezierTo:create", "cc.BezierTo");
}

}  // namespace

void register_sequence_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Sequence", {{"create", bound<create_sequence>}});
}

void register_spawn_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Spawn", {{"create", bound<create_spawn>}});
}

void register_cardinal_spline_by_extensions(lua_State* L) {
    binding::extend_class(L, "cc.CardinalSplineBy", {{"create", bound<spline_creator<kCardinalSplineBy>>}});
}

void register_catmull_rom_by_extensions(lua_State* L) {
    binding::extend_class(L, "cc.CatmullRomBy", {{"create", bound<spline_creator<kCatmullRomBy>>}});
}

void register_catmull_rom_to_extensions(lua_State* L) {
    binding::extend_class(L, "cc.CatmullRomTo", {{"create", bound<spline_creator<kCatmullRomTo>>}});
}

void register_bezier_by_extensions(lua_State* L) {
    binding::extend_class(L, "cc.BezierBy", {{"create", bound<create_bezier_by>}});
}

void register_bezier_to_extensions(lua_State* L) {
    binding::extend_class(L, "cc.BezierTo", {{"create", bound<create_bezier_to>}});
}
