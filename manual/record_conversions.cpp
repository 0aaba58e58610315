/*
 * Converts engine value records to Lua tables and back. A record made only of numbers is described
 * by a constant array of keys, accessors and defaults, which one generic reader and one generic
 * pusher walk, so both directions agree on the names. The store_number overloads choose the
 * narrowing from the field's type. Records with text, nested tables or arrays have their own
 * readers and pushers built on small field helpers. Readers test for a table before they write,
 * and pop each value they fetch before going on.
 */
#include "manual/record_conversions.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <tolua++.h>

#include "engine/physics/PhysicsShape.h"
#include "manual/record_fields.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

namespace {

// One key of a record whose keys all hold numbers: the field it fills and the
// value a nil or missing key gives.
template <class Record, class Field>
struct NumberKey {
    // The name in the Lua table, used for reading and for pushing.
    const char* key;
    // Returns the field's address, so one accessor serves both directions. A function can also
    // reach a nested field such as origin.x, which a plain member pointer cannot.
    Field* (*field)(Record&);
    // Stands in for nil only. Another value that is no number goes through lua_tonumber and gives
    // 0: a Color4B whose "a" is nil gets 255, but one whose "a" is a boolean gets 0.
    Field missing;
};

// The overload is picked by the field pointer's type, so a new field type in a key array needs an
// overload here.
void store_number(float* field, double number) { *field = static_cast<float>(number); }

// Colour channels keep the low 8 bits of the 32-bit truncation: 256 gives 0, -1 gives 255.
void store_number(uint8_t* field, double number) {
    *field = static_cast<uint8_t>(static_cast<uint32_t>(truncate_to_int32(number)) & 0xFFu);
}

// GL enums.
void store_number(unsigned int* field, double number) { *field = truncate_to_uint32(number); }

// The default flag is 0, so an absent argument is refused like any other non-table. The error
// record is required by the call and dropped; callers only get false.
bool is_table(lua_State* L, int index) {
    tolua_Error err;
    return tolua_istable(L, index, 0, &err) != 0;
}

// Once the table test has passed this cannot return false: an empty table is accepted and gives
// every field its missing value.
template <class Record, class Field, std::size_t N>
bool read_number_keys(lua_State* L, int index, Record* out, const NumberKey<Record, Field> (&keys)[N]) {
    if (!L || !out || !is_table(L, index)) return false;
    for (const auto& key : keys) {
        // The key pushed here shifts relative positions, so index must be absolute; -1 would now
        // name the key instead of the table.
        lua_pushstring(L, key.key);
        // This lookup honours __index, so a value inherited through a metatable counts as present.
        lua_gettable(L, index);
        Field* field = key.field(*out);
        if (lua_isnil(L, -1))
            *field = key.missing;
        else
            store_number(field, lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    return true;
}

// Leaves the new table on top with every key set, whatever the field's value, so zeros are written
// out too.
template <class Record, class Field, std::size_t N>
void push_number_keys(lua_State* L, const Record& value, const NumberKey<Record, Field> (&keys)[N]) {
    if (!L) return;
    // The accessors serve reading and writing; here they are only read through.
    Record& record = const_cast<Record&>(value);
    lua_createtable(L, 0, 0);
    for (const auto& key : keys) {
        lua_pushstring(L, key.key);
        lua_pushnumber(L, static_cast<lua_Number>(*key.field(record)));
        // The table lies below the key and the value, hence -3; rawset pops both and leaves the
        // table on top for the next key.
        lua_rawset(L, -3);
    }
}

using engine::AffineTransform;
using engine::BlendFunc;
using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::MeshVertexAttrib;
using engine::PhysicsMaterial;
using engine::Quaternion;
using engine::Rect;
using engine::Size;
using engine::Tex2F;
using engine::Uniform;
using engine::V3F_C4B_T2F;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::VertexAttrib;
using TexParams = engine::Texture2D::_TexParams;

const NumberKey<Size, float> kSizeKeys[] = {
    {"width", [](Size& s) { return &s.width; }, 0.0f},
    {"height", [](Size& s) { return &s.height; }, 0.0f},
};

// The Lua side is flat while the record is nested: {x=1, y=2, width=3, height=4} fills origin with
// (1, 2) and size with (3, 4).
const NumberKey<Rect, float> kRectKeys[] = {
    {"x", [](Rect& r) { return &r.origin.x; }, 0.0f},
    {"y", [](Rect& r) { return &r.origin.y; }, 0.0f},
    {"width", [](Rect& r) { return &r.size.width; }, 0.0f},
    {"height", [](Rect& r) { return &r.size.height; }, 0.0f},
};

const NumberKey<Vec2, float> kVec2Keys[] = {
    {"x", [](Vec2& v) { return &v.x; }, 0.0f},
    {"y", [](Vec2& v) { return &v.y; }, 0.0f},
};

const NumberKey<Vec3, float> kVec3Keys[] = {
    {"x", [](Vec3& v) { return &v.x; }, 0.0f},
    {"y", [](Vec3& v) { return &v.y; }, 0.0f},
    {"z", [](Vec3& v) { return &v.z; }, 0.0f},
};

const NumberKey<Vec4, float> kVec4Keys[] = {
    {"x", [](Vec4& v) { return &v.x; }, 0.0f},
    {"y", [](Vec4& v) { return &v.y; }, 0.0f},
    {"z", [](Vec4& v) { return &v.z; }, 0.0f},
    {"w", [](Vec4& v) { return &v.w; }, 0.0f},
};

// A missing w gives 0, not 1, so an empty table reads as four zeros and not as the identity
// rotation.
const NumberKey<Quaternion, float> kQuaternionKeys[] = {
    {"x", [](Quaternion& q) { return &q.x; }, 0.0f},
    {"y", [](Quaternion& q) { return &q.y; }, 0.0f},
    {"z", [](Quaternion& q) { return &q.z; }, 0.0f},
    {"w", [](Quaternion& q) { return &q.w; }, 0.0f},
};

const NumberKey<Tex2F, float> kTex2FKeys[] = {
    {"u", [](Tex2F& t) { return &t.u; }, 0.0f},
    {"v", [](Tex2F& t) { return &t.v; }, 0.0f},
};

const NumberKey<Color3B, uint8_t> kColor3BKeys[] = {
    {"r", [](Color3B& c) { return &c.r; }, 0},
    {"g", [](Color3B& c) { return &c.g; }, 0},
    {"b", [](Color3B& c) { return &c.b; }, 0},
};

// Alpha is the one channel with a non-zero default: {r=10, g=20, b=30} reads as opaque, with a =
// 255.
const NumberKey<Color4B, uint8_t> kColor4BKeys[] = {
    {"r", [](Color4B& c) { return &c.r; }, 0},
    {"g", [](Color4B& c) { return &c.g; }, 0},
    {"b", [](Color4B& c) { return &c.b; }, 0},
    {"a", [](Color4B& c) { return &c.a; }, 255},
};

// Unlike the byte colour, a missing alpha is 0 here, so scripts must give "a" to get an opaque
// colour.
const NumberKey<Color4F, float> kColor4FKeys[] = {
    {"r", [](Color4F& c) { return &c.r; }, 0.0f},
    {"g", [](Color4F& c) { return &c.g; }, 0.0f},
    {"b", [](Color4F& c) { return &c.b; }, 0.0f},
    {"a", [](Color4F& c) { return &c.a; }, 0.0f},
};

const NumberKey<PhysicsMaterial, float> kPhysicsMaterialKeys[] = {
    {"density", [](PhysicsMaterial& m) { return &m.density; }, 0.0f},
    {"restitution", [](PhysicsMaterial& m) { return &m.restitution; }, 0.0f},
    {"friction", [](PhysicsMaterial& m) { return &m.friction; }, 0.0f},
};

const NumberKey<TexParams, unsigned int> kTexParamsKeys[] = {
    {"minFilter", [](TexParams& p) { return &p.minFilter; }, 0u},
    {"magFilter", [](TexParams& p) { return &p.magFilter; }, 0u},
    {"wrapS", [](TexParams& p) { return &p.wrapS; }, 0u},
    {"wrapT", [](TexParams& p) { return &p.wrapT; }, 0u},
};

const NumberKey<BlendFunc, unsigned int> kBlendFuncKeys[] = {
    {"src", [](BlendFunc& f) { return &f.src; }, 0u},
    {"dst", [](BlendFunc& f) { return &f.dst; }, 0u},
};

// Every key of the transform is required, so none has a missing value.
const NumberKey<AffineTransform, float> kAffineTransformKeys[] = {
    {"a", [](AffineTransform& t) { return &t.a; }, 0.0f},
    {"b", [](AffineTransform& t) { return &t.b; }, 0.0f},
    {"c", [](AffineTransform& t) { return &t.c; }, 0.0f},
    {"d", [](AffineTransform& t) { return &t.d; }, 0.0f},
    {"tx", [](AffineTransform& t) { return &t.tx; }, 0.0f},
    {"ty", [](AffineTransform& t) { return &t.ty; }, 0.0f},
};

// Shared by the length test and both matrix loops, so what push_mat4 writes has the length
// read_mat4 demands.
constexpr int kMat4Elements = 16;

// t[key] through lua_tointeger when it is a number, else 0.
lua_Integer integer_field(lua_State* L, int index, const char* key) {
    push_field(L, index, key);
    // lua_isnumber also accepts text that converts, so "12" gives 12 while "abc" gives 0.
    const lua_Integer value = lua_isnumber(L, -1) ? lua_tointeger(L, -1) : 0;
    lua_pop(L, 1);
    return value;
}

// t[key] as lua_tonumber gives it: 0 for nil and every other non-number.
double number_field(lua_State* L, int index, const char* key) {
    push_field(L, index, key);
    // Text that converts counts as a number here too: "7" gives 7.
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

// The text of t[key] up to its first zero byte; empty when it is not a text.
void text_field(lua_State* L, int index, const char* key, std::string* out) {
    push_field(L, index, key);
    // A number passes this test as well, so 5 becomes "5". The conversion changes only the copy on
    // the stack, not the table's own value. The text is copied out before the pop, while Lua still
    // holds it.
    if (lua_isstring(L, -1))
        *out = lua_tostring(L, -1);
    else
        out->clear();
    lua_pop(L, 1);
}

// Expects the record's table on top of the stack. The name goes out as a C string, so it is cut at
// its first zero byte, as text_field does on the way in.
void set_name(lua_State* L, const std::string& name) {
    lua_pushstring(L, "name");
    tolua_pushstring(L, name.c_str());
    lua_rawset(L, -3);
}

// Reads one part of a vertex: false when it is not a table or does not read.
template <class Part>
bool read_vertex_part(lua_State* L, int index, const char* key, bool (*read)(lua_State*, int, Part*, const char*),
                      Part* out) {
    push_field(L, index, key);
    // The part readers need an absolute index, so the top is passed in place of -1. The empty
    // binding is spelled out because a call through a function pointer gets no default arguments.
    const bool ok = lua_istable(L, -1) && read(L, lua_gettop(L), out, "");
    lua_pop(L, 1);
    return ok;
}

}  // namespace

// These readers only pair a record type with its key array. The binding name is unnamed and
// unused, since nothing is reported from here.
bool read_size(lua_State* L, int index, Size* out, const char*) { return read_number_keys(L, index, out, kSizeKeys); }
bool read_rect(lua_State* L, int index, Rect* out, const char*) { return read_number_keys(L, index, out, kRectKeys); }
bool read_vec2(lua_State* L, int index, Vec2* out, const char*) { return read_number_keys(L, index, out, kVec2Keys); }
bool read_vec3(lua_State* L, int index, Vec3* out, const char*) { return read_number_keys(L, index, out, kVec3Keys); }
bool read_vec4(lua_State* L, int index, Vec4* out, const char*) { return read_number_keys(L, index, out, kVec4Keys); }

bool read_quaternion(lua_State* L, int index, Quaternion* out, const char*) {
    return read_number_keys(L, index, out, kQuaternionKeys);
}

bool read_tex2f(lua_State* L, int index, Tex2F* out, const char*) {
    return read_number_keys(L, index, out, kTex2FKeys);
}

bool read_color3b(lua_State* L, int index, Color3B* out, const char*) {
    return read_number_keys(L, index, out, kColor3BKeys);
}

bool read_color4b(lua_State* L, int index, Color4B* out, const char*) {
    return read_number_keys(L, index, out, kColor4BKeys);
}

bool read_color4f(lua_State* L, int index, Color4F* out, const char*) {
    return read_number_keys(L, index, out, kColor4FKeys);
}

bool read_physics_material(lua_State* L, int index, PhysicsMaterial* out, const char*) {
    return read_number_keys(L, index, out, kPhysicsMaterialKeys);
}

bool read_blend_func(lua_State* L, int index, BlendFunc* out, const char*) {
    return read_number_keys(L, index, out, kBlendFuncKeys);
}

bool read_tex_params(lua_State* L, int index, TexParams* out, const char*) {
    return read_number_keys(L, index, out, kTexParamsKeys);
}

// Has its own loop because a nil must fail here, where read_number_keys would fill in a default.
bool read_affine_transform(lua_State* L, int index, AffineTransform* out, const char*) {
    if (!L || !out || !is_table(L, index)) return false;
    for (const auto& key : kAffineTransformKeys) {
        lua_pushstring(L, key.key);
        lua_gettable(L, index);
        if (lua_isnil(L, -1)) {
            // The nil is popped on this exit too, or the failed read would leave a value on the
            // stack.
            lua_pop(L, 1);
            return false;
        }
        // Only nil fails. A present value that is no number is stored as 0 and reading goes on.
        store_number(key.field(*out), lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    return true;
}

bool read_mat4(lua_State* L, int index, engine::Mat4* out, const char*) {
    if (!L || !out || !is_table(L, index)) return false;
    // Tested before any element is written, so a table of 15 leaves the matrix untouched.
    // createCompoundShape relies on this to keep its constructed transform.
    if (lua_objlen(L, index) != kMat4Elements) return false;
    for (int i = 1; i <= kMat4Elements; ++i) {
        lua_pushnumber(L, i);
        lua_gettable(L, index);
        tolua_Error err;
        // Lua counts from 1 and the native array from 0, so t[1] fills m[0] and t[16] fills m[15].
        // An element that is no number becomes 0 without failing the read.
        out->m[i - 1] = tolua_isnumber(L, -1, 0, &err) ? static_cast<float>(tolua_tonumber(L, -1, 0)) : 0.0f;
        lua_pop(L, 1);
    }
    return true;
}

// lua_tointeger gives a lua_Integer; the fields keep its low 32 bits.
bool read_uniform(lua_State* L, int index, Uniform* out, const char*) {
    // The table test is the only way to fail: missing keys give 0 and an empty name.
    if (!L || !out || !is_table(L, index)) return false;
    out->location = static_cast<int>(integer_field(L, index, "location"));
    out->size = static_cast<int>(integer_field(L, index, "size"));
    out->type = static_cast<unsigned int>(integer_field(L, index, "type"));
    text_field(L, index, "name", &out->name);
    return true;
}

// Follows read_uniform's rules, with an index in place of the location.
bool read_vertex_attrib(lua_State* L, int index, VertexAttrib* out, const char*) {
    if (!L || !out || !is_table(L, index)) return false;
    out->index = static_cast<unsigned int>(integer_field(L, index, "index"));
    out->size = static_cast<int>(integer_field(L, index, "size"));
    out->type = static_cast<unsigned int>(integer_field(L, index, "type"));
    text_field(L, index, "name", &out->name);
    return true;
}

bool read_mesh_vertex_attrib(lua_State* L, int index, MeshVertexAttrib* out, const char*) {
    // Also refuses an index above the top of the stack before the slot is examined.
    if (!L || !out || lua_gettop(L) < index || !is_table(L, index)) return false;
    // These fields are fetched as doubles and cut by the truncation helpers, not by lua_tointeger
    // as in read_uniform.
    out->size = truncate_to_int32(number_field(L, index, "size"));
    out->type = truncate_to_uint32(number_field(L, index, "type"));
    out->vertexAttrib = truncate_to_int32(number_field(L, index, "vertexAttrib"));
    out->attribSizeBytes = truncate_to_int32(number_field(L, index, "attribSizeBytes"));
    return true;
}

bool read_v3f_c4b_t2f(lua_State* L, int index, V3F_C4B_T2F* out, const char*) {
    if (!L || !out || !is_table(L, index)) return false;
    // The parts are read in this order and the first failure ends it, so with a bad "colors" the
    // vertices are already written and the texture coordinates are not. A part that is a table
    // does read, even when empty.
    return read_vertex_part(L, index, "vertices", read_vec3, &out->vertices) &&
           read_vertex_part(L, index, "colors", read_color4b, &out->colors) &&
           read_vertex_part(L, index, "texCoords", read_tex2f, &out->texCoords);
}

// Each pusher uses the same key array as its reader where there is one, so a renamed key changes
// both directions at once.
void push_size(lua_State* L, const Size& value) { push_number_keys(L, value, kSizeKeys); }
void push_rect(lua_State* L, const Rect& value) { push_number_keys(L, value, kRectKeys); }
void push_vec2(lua_State* L, const Vec2& value) { push_number_keys(L, value, kVec2Keys); }
void push_vec3(lua_State* L, const Vec3& value) { push_number_keys(L, value, kVec3Keys); }
void push_vec4(lua_State* L, const Vec4& value) { push_number_keys(L, value, kVec4Keys); }
void push_quaternion(lua_State* L, const Quaternion& value) { push_number_keys(L, value, kQuaternionKeys); }
void push_color3b(lua_State* L, const Color3B& value) { push_number_keys(L, value, kColor3BKeys); }
void push_color4b(lua_State* L, const Color4B& value) { push_number_keys(L, value, kColor4BKeys); }
void push_color4f(lua_State* L, const Color4F& value) { push_number_keys(L, value, kColor4FKeys); }
void push_blend_func(lua_State* L, const BlendFunc& value) { push_number_keys(L, value, kBlendFuncKeys); }
void push_tex_params(lua_State* L, const TexParams& value) { push_number_keys(L, value, kTexParamsKeys); }

void push_physics_material(lua_State* L, const PhysicsMaterial& value) {
    push_number_keys(L, value, kPhysicsMaterialKeys);
}

// Writes all six keys, which is what read_affine_transform requires to accept the table again.
void push_affine_transform(lua_State* L, const AffineTransform& value) {
    push_number_keys(L, value, kAffineTransformKeys);
}

void push_mat4(lua_State* L, const engine::Mat4& value) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    // Fills keys 1 to 16 without gaps, in the storage order read_mat4 expects.
    for (int i = 1; i <= kMat4Elements; ++i) {
        lua_pushnumber(L, i);
        lua_pushnumber(L, value.m[i - 1]);
        lua_rawset(L, -3);
    }
}

void push_uniform(lua_State* L, const Uniform& value) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    // The set_number calls and set_name work on the table left on top, so nothing else may stay
    // pushed between them.
    set_number(L, "location", value.location);
    set_number(L, "size", value.size);
    set_number(L, "type", value.type);
    set_name(L, value.name);
}

void push_vertex_attrib(lua_State* L, const VertexAttrib& value) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    set_number(L, "index", value.index);
    set_number(L, "size", value.size);
    set_number(L, "type", value.type);
    set_name(L, value.name);
}

void push_mesh_vertex_attrib(lua_State* L, const MeshVertexAttrib& value) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    // The key names must match those in read_mesh_vertex_attrib, since no shared key array ties
    // the two together.
    set_number(L, "size", value.size);
    set_number(L, "type", value.type);
    set_number(L, "vertexAttrib", value.vertexAttrib);
    set_number(L, "attribSizeBytes", value.attribSizeBytes);
}

void push_physics_contact_data(lua_State* L, const engine::PhysicsContactData* data) {
    if (!L || !data) return;
    lua_createtable(L, 0, 0);
    // The record holds at most POINT_MAX points whatever its count says.
    int count = data->count;
    // With POINT_MAX at 4, a count of 7 is cut to 4, which keeps the copy inside the points array.
    if (count > engine::PhysicsContactData::POINT_MAX) count = engine::PhysicsContactData::POINT_MAX;
    // The key goes first because rawset expects the value above it. push_vec2_array adds exactly
    // one table even for no points, so the pair is complete.
    lua_pushstring(L, "points");
    push_vec2_array(L, data->points, count);
    lua_rawset(L, -3);
    set_record(L, "normal", push_vec2, data->normal);
    set_number(L, "POINT_MAX", engine::PhysicsContactData::POINT_MAX);
}

void push_physics_raycast_info(lua_State* L, const engine::PhysicsRayCastInfo& info) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    lua_pushstring(L, "shape");
    // Taken after the key is pushed, so an unchanged top later means that no value was added for
    // it.
    const int top = lua_gettop(L);
    if (engine::Ref* shape = info.shape)
        toluafix_push_object(L, static_cast<int>(shape->_ID), &shape->_luaID, shape, "cc.PhysicsShape");
    // A shape of a class no registration declared pushes nothing: it reads as no shape.
    if (lua_gettop(L) == top) lua_pushnil(L);
    // Needs a key and a value on top, which the nil above guarantees. Storing nil creates no
    // entry, so the script simply reads nil for "shape".
    lua_rawset(L, -3);
    set_record(L, "start", push_vec2, info.start);
    set_record(L, "ended", push_vec2, info.end);
    set_record(L, "contact", push_vec2, info.contact);
    set_record(L, "normal", push_vec2, info.normal);
    set_number(L, "fraction", info.fraction);
}

bool read_vec2_array(lua_State* L, int index, Vec2** points, int* count, const char*) {
    if (!L || !points || !count || !is_table(L, index)) return false;
    const std::size_t length = lua_objlen(L, index);
    // The caller must set both outputs beforehand, since this success leaves them as they were.
    if (length == 0) return true;
    const int n = static_cast<int>(length);
    Vec2* array = new Vec2[length];
    for (int i = 1; i <= n; ++i) {
        lua_pushnumber(L, i);
        lua_gettable(L, index);
        // Tested here so that one bad element fails the whole array instead of leaving a point
        // unread.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            // The array is still owned here, as the outputs are assigned only after the loop; a
            // failure therefore frees it and the caller never sees its address.
            delete[] array;
            return false;
        }
        // The result needs no check: the element is known to be a table, and missing coordinates
        // become 0.
        read_vec2(L, lua_gettop(L), &array[i - 1]);
        lua_pop(L, 1);
    }
    *count = n;
    *points = array;
    return true;
}

void push_vec2_array(lua_State* L, const Vec2* points, int count) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    // Returns after the table is made, so a null array still gives the caller one value, an empty
    // table.
    if (!points) return;
    // A count of 0 or less adds nothing. Points (1, 2) and (3, 4) with count 2 give {{x=1, y=2},
    // {x=3, y=4}}.
    for (int i = 1; i <= count; ++i) {
        lua_pushnumber(L, i);
        push_vec2(L, points[i - 1]);
        lua_rawset(L, -3);
    }
}
