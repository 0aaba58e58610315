// The global math functions: the engine's matrix and vector arithmetic on Lua
// tables. None raises for a wrong form: a call that matches none of a
// function's forms, or whose tables do not read, returns nothing.
#include <cstdlib>

#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_script_extensions.h"

using binding::bound;
using binding::Checks;
using engine::Mat4;
using engine::Quaternion;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// An argument past the top gives the default 0, and a value Lua cannot convert gives 0 too, so
// this read never fails. A numeric string converts: "2.5" reads as 2.5.
float number_at(lua_State* L, int index) { return static_cast<float>(tolua_tonumber(L, index, 0)); }

int push_matrix(lua_State* L, const Mat4& matrix) {
    push_mat4(L, matrix);
    return 1;
}

// The inverse goes back as a new table; the script's own matrix table stays as it was. Arguments
// after the first are ignored, since the count is not looked at.
int mat4_getInversed(lua_State* L, Checks&) {
    Mat4 matrix;
    if (!read_mat4(L, 1, &matrix)) return 0;
    return push_matrix(L, matrix.getInversed());
}

// The argument count alone picks the form. With 2 or 3 arguments the vector is one table and the
// result has four parts; with 5 or 6 it is four separate numbers and the result has three parts.
// The last argument of the longer counts is never read, and a count of 4 fits neither form.
int mat4_transformVector(lua_State* L, Checks&) {
    const int top = lua_gettop(L);
    Mat4 matrix;
    if (top == 2 || top == 3) {
        Vec4 vector;
        if (!read_mat4(L, 1, &matrix) || !read_vec4(L, 2, &vector)) return 0;
        // The vector is both input and output here, so what is pushed next is the transformed
        // value.
        matrix.transformVector(&vector);
        push_vec4(L, vector);
        return 1;
    }
    if (top == 5 || top == 6) {
        if (!read_mat4(L, 1, &matrix)) return 0;
        Vec3 result;
        matrix.transformVector(number_at(L, 2), number_at(L, 3), number_at(L, 4), number_at(L, 5), &result);
        push_vec3(L, result);
        return 1;
    }
    return 0;
}

// A part is asked for unless its position holds nil; a position past the
// last argument holds nothing, so it is asked for and fails to read.
template <class Part>
bool read_part(lua_State* L, int index, bool (*read)(lua_State*, int, Part*, const char*), Part* part, bool* asked) {
    *asked = !lua_isnil(L, index);
    // A nil position succeeds without a read and leaves the part untouched; only a position that
    // is asked for can fail.
    return !*asked || read(L, index, part, "");
}

// Expects the table being filled on top of the stack. Once the key and the value are pushed the
// table sits at -3, and the raw set takes both off again. A null part stores nil, which leaves its
// key absent from the fresh table.
template <class Part>
void set_part(lua_State* L, const char* key, const Part* part, void (*push)(lua_State*, const Part&)) {
    lua_pushstring(L, key);
    if (part)
        push(L, *part);
    else
        lua_pushnil(L);
    lua_rawset(L, -3);
}

// The tables at 2 to 4 only say which parts are wanted; their values are read and then replaced by
// the decomposed ones. For example (m, nil, q, nil) gives a table with just "rotation", while (m)
// alone returns nothing because position 2 is asked for and cannot be read.
int mat4_decompose(lua_State* L, Checks&) {
    Mat4 matrix;
    if (!read_mat4(L, 1, &matrix)) return 0;
    Vec3 scale, translation;
    Quaternion rotation;
    bool wantScale, wantRotation, wantTranslation;
    if (!read_part(L, 2, read_vec3, &scale, &wantScale) || !read_part(L, 3, read_quaternion, &rotation, &wantRotation) ||
        !read_part(L, 4, read_vec3, &translation, &wantTranslation))
        return 0;
    // With every part declined the answer is nothing, not an empty table.
    if (!wantScale && !wantRotation && !wantTranslation) return 0;
    // A null pointer marks a part as unwanted, both for the engine's decompose and for set_part
    // below.
    Vec3* scalePart = wantScale ? &scale : nullptr;
    Quaternion* rotationPart = wantRotation ? &rotation : nullptr;
    Vec3* translationPart = wantTranslation ? &translation : nullptr;
    matrix.decompose(scalePart, rotationPart, translationPart);
    lua_createtable(L, 0, 3);
    set_part<Vec3>(L, "scale", scalePart, push_vec3);
    set_part<Quaternion>(L, "rotation", rotationPart, push_quaternion);
    set_part<Vec3>(L, "translation", translationPart, push_vec3);
    return 1;
}

// The order of the arguments matters, because a * b and b * a differ in general.
int mat4_multiply(lua_State* L, Checks&) {
    Mat4 a, b;
    if (!read_mat4(L, 1, &a) || !read_mat4(L, 2, &b)) return 0;
    return push_matrix(L, a * b);
}

// The offset is applied to a native copy, so the script sees the change only in the returned
// table.
int mat4_translate(lua_State* L, Checks&) {
    Mat4 matrix;
    Vec3 offset;
    if (lua_gettop(L) != 2 || !read_mat4(L, 1, &matrix) || !read_vec3(L, 2, &offset)) return 0;
    matrix.translate(offset);
    return push_matrix(L, matrix);
}

// The first argument must read as a matrix even though it only supplies the destination that the
// rotation is written to. An angle that is not a number counts as 0.
int mat4_createRotationZ(lua_State* L, Checks&) {
    Mat4 matrix;
    if (lua_gettop(L) != 2 || !read_mat4(L, 1, &matrix)) return 0;
    Mat4::createRotationZ(static_cast<float>(lua_tonumber(L, 2)), &matrix);
    return push_matrix(L, matrix);
}

// The argument is checked for its form only; the same identity comes back for each matrix that
// reads.
int mat4_setIdentity(lua_State* L, Checks&) {
    Mat4 matrix;
    if (lua_gettop(L) != 1 || !read_mat4(L, 1, &matrix)) return 0;
    matrix.setIdentity();
    return push_matrix(L, matrix);
}

// Three arguments are taken as separate numbers and cannot fail: (10, {}, 0) moves by 10, 0, 0. A
// single argument must be a vector table.
int mat4_createTranslation(lua_State* L, Checks&) {
    Mat4 matrix;
    const int top = lua_gettop(L);
    if (top == 3) {
        Mat4::createTranslation(static_cast<float>(lua_tonumber(L, 1)), static_cast<float>(lua_tonumber(L, 2)),
                                static_cast<float>(lua_tonumber(L, 3)), &matrix);
        return push_matrix(L, matrix);
    }
    Vec3 offset;
    if (top != 1 || !read_vec3(L, 1, &offset)) return 0;
    Mat4::createTranslation(offset, &matrix);
    return push_matrix(L, matrix);
}

// One table is read as a quaternion, never as an axis; an axis needs its angle as a second
// argument.
int mat4_createRotation(lua_State* L, Checks&) {
    Mat4 matrix;
    const int top = lua_gettop(L);
    if (top == 1) {
        Quaternion rotation;
        if (!read_quaternion(L, 1, &rotation)) return 0;
        Mat4::createRotation(rotation, &matrix);
        return push_matrix(L, matrix);
    }
    Vec3 axis;
    if (top != 2 || !read_vec3(L, 1, &axis)) return 0;
    Mat4::createRotation(axis, number_at(L, 2), &matrix);
    return push_matrix(L, matrix);
}

// A third argument has to read as a vector but is not filled in: the product is returned as a new
// table. For example (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
int vec3_cross(lua_State* L, Checks&) {
    const int top = lua_gettop(L);
    Vec3 a, b, result;
    if ((top != 2 && top != 3) || !read_vec3(L, 1, &a) || !read_vec3(L, 2, &b)) return 0;
    if (top == 3 && !read_vec3(L, 3, &result)) return 0;
    Vec3::cross(a, b, &result);
    push_vec3(L, result);
    return 1;
}

// A wrong count still answers three values, false, 0 and 0, whereas four arguments of which one is
// not a point return nothing at all. Scripts can therefore meet nil as well as false in the first
// result.
int vec2_isLineIntersect(lua_State* L, Checks&) {
    bool crossing = false;
    float s = 0.0f, t = 0.0f;
    if (lua_gettop(L) == 4) {
        Vec2 p1, p2, p3, p4;
        if (!read_vec2(L, 1, &p1) || !read_vec2(L, 2, &p2) || !read_vec2(L, 3, &p3) || !read_vec2(L, 4, &p4))
            return 0;
        crossing = Vec2::isLineIntersect(p1, p2, p3, p4, &s, &t);
    }
    lua_pushboolean(L, crossing);
    lua_pushnumber(L, s);
    lua_pushnumber(L, t);
    return 3;
}

// rand() reaches RAND_MAX, which is far above 32767 here: dividing by it keeps [0, 1].
int cc_mathutils_random(lua_State* L, Checks&) {
    // Both operands become floats before the division; an integer division would give 0 for every
    // value below RAND_MAX. Both ends can occur, so scaling by n and rounding down can reach n
    // itself.
    lua_pushnumber(L, static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX));
    return 1;
}

}  // namespace

// The null module name stands for Lua's global table, so the functions become plain globals. The
// begin call leaves that table on the stack for tolua_function to fill, and the end call takes it
// off, so the two must stay paired.
int register_math_functions(lua_State* L) {
    if (!L) return 0;
    toluafix_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_function(L, "mat4_getInversed", bound<mat4_getInversed>);
    tolua_function(L, "mat4_transformVector", bound<mat4_transformVector>);
    tolua_function(L, "mat4_decompose", bound<mat4_decompose>);
    tolua_function(L, "mat4_multiply", bound<mat4_multiply>);
    tolua_function(L, "mat4_translate", bound<mat4_translate>);
    tolua_function(L, "mat4_createRotationZ", bound<mat4_createRotationZ>);
    tolua_function(L, "mat4_setIdentity", bound<mat4_setIdentity>);
    tolua_function(L, "mat4_createTranslation", bound<mat4_createTranslation>);
    tolua_function(L, "mat4_createRotation", bound<mat4_createRotation>);
    tolua_function(L, "vec3_cross", bound<vec3_cross>);
    tolua_function(L, "vec2_isLineIntersect", bound<vec2_isLineIntersect>);
    tolua_function(L, "cc_mathutils_random", bound<cc_mathutils_random>);
    tolua_endmodule(L);
    return 0;
}
