// The value classes cc.AABB, cc.OBB and cc.Ray. They are no engine objects:
// "new" boxes a heap object that Lua owns and its collector deletes; vector
// fields are properties whose getter hands out a copy.
//
// A "cc.Vec3" user datum holds one vector, so the forms that take one as an
// array take at most one vector from it, and nil is never an array or a box.
#include <memory>
#include <new>
#include <typeinfo>

#include "engine/3d/AABB.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Ray.h"
#include "manual/3d/3d_value_types.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;
using engine::AABB;
using engine::Mat4;
using engine::OBB;
using engine::Ray;
using engine::Vec3;

namespace {

// Named arrays rather than literals because they serve as template arguments, which a string
// literal cannot.
constexpr char kAABB[] = "cc.AABB";
constexpr char kOBB[] = "cc.OBB";
constexpr char kRay[] = "cc.Ray";
constexpr char kVec3[] = "cc.Vec3";

void count(const Checks& check, const char* name, int expected) {
    check.count(name, expected, kCountTextBlankBeforeNewline);
}

// Drops the arguments so that self is on top and becomes the result, which lets a script chain
// calls.
int self_result(lua_State* L) {
    lua_settop(L, 1);
    return 1;
}

// `value` must come from new T with the class's own T: the registration hands it to Lua, and
// collect<T> deletes it. Without tolua_register_gc the object would stay allocated.
template <class T>
int push_owned(lua_State* L, T* value, const char* type) {
    tolua_pushusertype(L, value, type);
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// The collector that declare_value_class registers for T. A missing object reads as nullptr, for
// which delete does nothing.
template <class T>
int collect(lua_State* L) {
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

// A live object of `type` at `index`; nil and every other value are none.
template <class T>
T* object_at(lua_State* L, int index, const char* type) {
    T* object = nullptr;
    return read_object(L, index, type, &object) ? object : nullptr;
}

// The vectors of a "cc.Vec3" datum used as an array of `count`: it has room for one.
const Vec3* vector_array_at(lua_State* L, int index, long count) {
    // A count of 2 or more would read past the one vector. A count of 0 passes, but a vector must
    // still be there, or the result is null.
    if (count < 0 || count > 1) return nullptr;
    return object_at<Vec3>(L, index, kVec3);
}

// The member pointer and type name are template arguments, so each field gets a plain function of
// its own. The type name also stands in for the function name in the check.
template <class T, Vec3 T::*field, const char* type>
int get_field(lua_State* L, Checks& check) {
    T* self = check.self<T>(type, type);
    push_vec3(L, self->*field);
    return 1;
}

// A value that cannot be read as a vector leaves the field as it was.
template <class T, Vec3 T::*field, const char* type>
int set_field(lua_State* L, Checks& check) {
    T* self = check.self<T>(type, type);
    Vec3 value;
    if (check.argc() == 1 && read_vec3(L, 2, &value)) self->*field = value;
    return 0;
}

// The bodies the value classes share; `name` is a literal.

// "new" with no vector or with the two a class is built from.
template <class T>
int new_from_two_vectors(lua_State* L, Checks& check, const char* type, const char* name) {
    // argc leaves out index 1, the receiver, so the first argument is at index 2: with two vectors
    // n is 2 and they are read from 2 and 3.
    const int n = check.argc();
    Vec3 first, second;
    if (n == 0) return push_owned(L, new T(), type);
    if (n == 2 && read_vec3(L, 2, &first) && read_vec3(L, 3, &second)) return push_owned(L, new T(first, second), type);
    // Also reached by two arguments that are no vectors. It must not return, as no result follows.
    check.wrong_count(name, 0, kCountTextBlankBeforeNewline);
}

template <class T>
int reset_value(lua_State* L, Checks& check, const char* type, const char* name) {
    T* self = check.self<T>(type, name);
    count(check, name, 0);
    self->reset();
    return self_result(L);
}

// Both vectors are read before set runs, so one unreadable argument leaves the object unchanged.
template <class T>
int set_two_vectors(lua_State* L, Checks& check, const char* type, const char* name) {
    T* self = check.self<T>(type, name);
    count(check, name, 2);
    Vec3 first, second;
    if (read_vec3(L, 2, &first) && read_vec3(L, 3, &second)) self->set(first, second);
    return 0;
}

template <class T>
int transform_value(lua_State* L, Checks& check, const char* type, const char* name) {
    T* self = check.self<T>(type, name);
    count(check, name, 1);
    Mat4 matrix;
    if (read_mat4(L, 2, &matrix)) self->transform(matrix);
    return 0;
}

// Three outcomes for a script: true, false, or no result when the argument is no point.
template <class T>
int contain_point(lua_State* L, Checks& check, const char* type, const char* name) {
    T* self = check.self<T>(type, name);
    count(check, name, 1);
    Vec3 point;
    if (!read_vec3(L, 2, &point)) return 0;
    lua_pushboolean(L, self->containPoint(point));
    return 1;
}

// --- cc.AABB

int aabb_new(lua_State* L, Checks& check) { return new_from_two_vectors<AABB>(L, check, kAABB, "cc.AABB:AABB"); }

AABB* aabb_self(const Checks& check, const char* name) { return check.self<AABB>(kAABB, name); }

int aabb_reset(lua_State* L, Checks& check) { return reset_value<AABB>(L, check, kAABB, "cc.AABB:reset"); }

int aabb_set(lua_State* L, Checks& check) { return set_two_vectors<AABB>(L, check, kAABB, "cc.AABB:set"); }

int aabb_transform(lua_State* L, Checks& check) {
    return transform_value<AABB>(L, check, kAABB, "cc.AABB:transform");
}

int aabb_getCenter(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.AABB:getCenter";
    AABB* box = aabb_self(check, name);
    count(check, name, 0);
    push_vec3(L, box->getCenter());
    return 1;
}

int aabb_isEmpty(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.AABB:isEmpty";
    AABB* box = aabb_self(check, name);
    count(check, name, 0);
    lua_pushboolean(L, box->isEmpty());
    return 1;
}

// The corners are eight vectors; no datum a script can pass holds more than
// one, so nothing is written.
int aabb_getCorners(lua_State*, Checks& check) {
    static constexpr char name[] = "cc.AABB:getCorners";
    aabb_self(check, name);
    count(check, name, 1);
    return 0;
}

// The count at index 3 is read first because it decides whether the vector at index 2 may serve as
// an array. With 1 the engine gets that vector; with 2 the call ends with the box unchanged.
int aabb_updateMinMax(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.AABB:updateMinMax";
    AABB* box = aabb_self(check, name);
    count(check, name, 2);
    ssize_t points = 0;
    if (!read_ssize(L, 3, &points)) return 0;
    if (const Vec3* array = vector_array_at(L, 2, points)) box->updateMinMax(array, points);
    return 0;
}

int aabb_containPoint(lua_State* L, Checks& check) {
    return contain_point<AABB>(L, check, kAABB, "cc.AABB:containPoint");
}

// --- cc.OBB

int obb_new(lua_State* L, Checks& check) {
    // Picks the constructor by argument count, then by type: none, a cc.AABB, or a cc.Vec3 with a
    // count. A form that does not fit falls through to the error at the end, so a vector with
    // count 1 builds a box and one with count 2 fails, where updateMinMax would do nothing.
    const int n = check.argc();
    if (n == 0) return push_owned(L, new OBB(), kOBB);
    if (n == 1)
        if (const AABB* box = object_at<AABB>(L, 2, kAABB)) return push_owned(L, new OBB(*box), kOBB);
    if (n == 2) {
        int points = 0;
        if (read_int32(L, 3, &points))
            if (const Vec3* array = vector_array_at(L, 2, points)) return push_owned(L, new OBB(array, points), kOBB);
    }
    check.wrong_count("cc.OBB:OBB", 2, kCountTextBlankBeforeNewline);
}

OBB* obb_self(const Checks& check, const char* name) { return check.self<OBB>(kOBB, name); }

int obb_reset(lua_State* L, Checks& check) { return reset_value<OBB>(L, check, kOBB, "cc.OBB:reset"); }

// Takes five vectors, parts[0] from index 2 to parts[4] from index 6, and reads all of them before
// touching the box: one that cannot be read leaves it unchanged.
int obb_set(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.OBB:set";
    OBB* box = obb_self(check, name);
    count(check, name, 5);
    Vec3 parts[5];
    for (int i = 0; i < 5; ++i)
        if (!read_vec3(L, i + 2, &parts[i])) return 0;
    box->set(parts[0], parts[1], parts[2], parts[3], parts[4]);
    return 0;
}

int obb_transform(lua_State* L, Checks& check) { return transform_value<OBB>(L, check, kOBB, "cc.OBB:transform"); }

int obb_containPoint(lua_State* L, Checks& check) {
    return contain_point<OBB>(L, check, kOBB, "cc.OBB:containPoint");
}

// Anything but a cc.OBB gives no result rather than false.
int obb_intersects(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.OBB:intersects";
    OBB* box = obb_self(check, name);
    count(check, name, 1);
    const OBB* other = object_at<OBB>(L, 2, kOBB);
    if (!other) return 0;
    lua_pushboolean(L, box->intersects(*other));
    return 1;
}

// The result has as many vectors as the table; the engine writes eight
// corners, so the array always has room for eight. A value that is no table
// has no length here (a string's length would index the string).
int obb_getCorners(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.OBB:getCorners";
    OBB* box = obb_self(check, name);
    count(check, name, 1);
    const std::size_t length = lua_istable(L, 2) ? lua_objlen(L, 2) : 0;
    if (length == 0) check.fail("Table's len equal 0");
    // Length 3 gives room 8 and a result of three corners; length 10 gives room 10.
    const std::size_t room = length < 8 ? 8 : length;
    // The nothrow form yields null when memory runs out, which the next line reports through fail;
    // the plain form would throw instead.
    std::unique_ptr<Vec3[]> corners(new (std::nothrow) Vec3[room]);
    if (!corners) check.fail("Allocate engine::Vec3 array in the lua_engine_3d_OBB_getCorners failed!");
    // Copies the table's vectors in first. The engine then overwrites the first eight, so they
    // show only past that: with length 10, results 9 and 10 are the script's own vectors, or
    // default ones where the entry was nil.
    for (std::size_t i = 0; i < length; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i + 1));
        if (!lua_isnil(L, -1)) read_vec3(L, lua_gettop(L), &corners[i]);
        lua_pop(L, 1);
    }
    box->getCorners(corners.get());
    lua_createtable(L, static_cast<int>(length), 0);
    for (std::size_t i = 0; i < length; ++i) {
        push_vec3(L, corners[i]);
        // rawseti pops the vector, leaving the table on top for the next round and as the result.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// --- cc.Ray

int ray_new(lua_State* L, Checks& check) { return new_from_two_vectors<Ray>(L, check, kRay, "cc.Ray:Ray"); }

Ray* ray_self(const Checks& check, const char* name) { return check.self<Ray>(kRay, name); }

int ray_set(lua_State* L, Checks& check) { return set_two_vectors<Ray>(L, check, kRay, "cc.Ray:set"); }

int ray_transform(lua_State* L, Checks& check) { return transform_value<Ray>(L, check, kRay, "cc.Ray:transform"); }

// A miss reports the distance 0.
int ray_intersects(lua_State* L, Checks& check) {
    // Returns two values, the hit flag and the distance; an argument that is no cc.OBB gives none.
    static constexpr char name[] = "cc.Ray:intersects";
    Ray* ray = ray_self(check, name);
    count(check, name, 1);
    const OBB* box = object_at<OBB>(L, 2, kOBB);
    if (!box) return 0;
    float distance = 0.0f;
    lua_pushboolean(L, ray->intersects(*box, &distance));
    lua_pushnumber(L, distance);
    return 2;
}

// --- registration

template <class T, const char* type, Vec3 T::*member>
binding::Property field(const char* name) {
    // The order of the parameters differs: `type` comes before `member` here, after it in
    // get_field and set_field.
    return {name, bound<get_field<T, member, type>>, bound<set_field<T, member, type>>};
}

// Declares a class with no base and with collect<T> as its collector, then opens it as a module
// and adds the properties and functions to it. T must be the type behind luaType, because the
// collector deletes through it.
template <class T>
void declare_value_class(lua_State* L, const char* className, const char* luaType,
                         std::initializer_list<binding::Property> fields,
                         std::initializer_list<binding::Function> functions) {
    declare_lua_class(L, className, luaType, "", typeid(T).name(), true, collect<T>);
    tolua_beginmodule(L, className);
    for (const binding::Property& f : fields) tolua_variable(L, f.name, f.get, f.set);
    for (const binding::Function& f : functions) tolua_function(L, f.name, f.function);
    tolua_endmodule(L);
}

}  // namespace

// Fields and functions are listed per class, so a new one needs a body above and an entry here.
// `bound` adapts a body taking Checks to the form Lua calls.
int register_3d_value_types(lua_State* L) {
    toluafix_open(L);
    // Reuses "cc" if the table on top of the stack already has it, so classes registered there
    // earlier stay.
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    declare_value_class<AABB>(L, "AABB", kAABB,
                              {field<AABB, kAABB, &AABB::_min>("_min"), field<AABB, kAABB, &AABB::_max>("_max")},
                              {
                                  {"new", bound<aabb_new>},
                                  {"reset", bound<aabb_reset>},
                                  {"set", bound<aabb_set>},
                                  {"transform", bound<aabb_transform>},
                                  {"getCenter", bound<aabb_getCenter>},
                                  {"isEmpty", bound<aabb_isEmpty>},
                                  {"getCorners", bound<aabb_getCorners>},
                                  {"updateMinMax", bound<aabb_updateMinMax>},
                                  {"containPoint", bound<aabb_containPoint>},
                              });
    declare_value_class<OBB>(L, "OBB", kOBB,
                             {
                                 field<OBB, kOBB, &OBB::_center>("_center"),
                                 field<OBB, kOBB, &OBB::_xAxis>("_xAxis"),
                                 field<OBB, kOBB, &OBB::_yAxis>("_yAxis"),
                                 field<OBB, kOBB, &OBB::_zAxis>("_zAxis"),
                                 field<OBB, kOBB, &OBB::_extents>("_extents"),
                             },
                             {
                                 {"new", bound<obb_new>},
                                 {"reset", bound<obb_reset>},
                                 {"set", bound<obb_set>},
                                 {"transform", bound<obb_transform>},
                                 {"containPoint", bound<obb_containPoint>},
                                 {"intersects", bound<obb_intersects>},
                                 {"getCorners", bound<obb_getCorners>},
                             });
    // Unlike the two boxes, a ray has no reset or containPoint here.
    declare_value_class<Ray>(L, "Ray", kRay,
                             {
                                 field<Ray, kRay, &Ray::_origin>("_origin"),
                                 field<Ray, kRay, &Ray::_direction>("_direction"),
                             },
                             {
                                 {"new", bound<ray_new>},
                                 {"set", bound<ray_set>},
                                 {"transform", bound<ray_transform>},
                                 {"intersects", bound<ray_intersects>},
                             });
    // Balances the tolua_beginmodule on "cc", leaving the caller's table on top as before.
    tolua_endmodule(L);
    return 0;
}
