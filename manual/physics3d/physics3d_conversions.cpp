/*
 * Carries physics records between Lua tables and engine structs. The readers first make the
 * table's index absolute, because they push each field, look at it and pop it again; shared
 * helpers put zero or null where a vector or object field has the wrong type. The pushers leave
 * one new table on the top of the stack and nest vectors and objects in it, and the collision info
 * builds its list with the pusher for a single point.
 */
#include "manual/physics3d/physics3d_conversions.h"

#include <tolua++.h>

#include "engine/physics3d/Physics3DShape.h"
#include "manual/lua_type_names.h"
#include "manual/record_conversions.h"
#include "manual/record_fields.h"

using engine::Physics3DCollisionInfo;
using engine::Physics3DObject;
using engine::Physics3DRigidBodyDes;
using engine::Physics3DShape;
using engine::Physics3DWorld;
using engine::Vec3;

namespace {

bool is_table(lua_State* L, int index) {
    tolua_Error err;
    return tolua_istable(L, index, 0, &err) != 0;
}

// With 5 values on the stack, -1 becomes 5. Left relative, it would mean the pushed field instead
// of the table.
int absolute(lua_State* L, int index) { return index < 0 ? lua_gettop(L) + index + 1 : index; }

// The field's vector, or zero when it holds no table.
Vec3 vec3_field(lua_State* L, int table, const char* key) {
    push_field(L, table, key);
    Vec3 value;
    if (lua_istable(L, -1)) read_vec3(L, lua_gettop(L), &value);
    lua_pop(L, 1);
    return value;
}

// The field's object when it is a user value of `type`, else null.
template <class T>
T* object_field(lua_State* L, int table, const char* key, const char* type) {
    push_field(L, table, key);
    T* object = nullptr;
    // Set back to null on failure, so the result does not depend on what the reader left there.
    if (!read_object(L, lua_gettop(L), type, &object)) object = nullptr;
    lua_pop(L, 1);
    return object;
}

}  // namespace

// False leaves the output untouched. Once there is a table the result is true, even if fields are
// missing, so callers must expect a null shape.
bool read_rigid_body_desc(lua_State* L, int index, Physics3DRigidBodyDes* out, const char*) {
    if (!L || !out || !is_table(L, index)) return false;
    const int table = absolute(L, index);

    push_field(L, table, "mass");
    // A numeric string counts as its number; other text or a table reads as 0.
    out->mass = lua_isnil(L, -1) ? 0.0f : static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);

    out->localInertia = vec3_field(L, table, "localInertia");
    out->shape = object_field<Physics3DShape>(L, table, "shape", "cc.Physics3DShape");

    push_field(L, table, "originalTransform");
    if (lua_istable(L, -1))
        read_mat4(L, lua_gettop(L), &out->originalTransform);
    else
        out->originalTransform = engine::Mat4::IDENTITY;
    lua_pop(L, 1);

    push_field(L, table, "disableSleep");
    out->disableSleep = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return true;
}

bool read_hit_result(lua_State* L, int index, Physics3DWorld::HitResult* out, const char*) {
    if (!L || !out) return false;
    // Unlike in read_rigid_body_desc, a value that is no table is no failure: the output keeps
    // what the caller had in it.
    if (!is_table(L, index)) return true;
    const int table = absolute(L, index);
    out->hitPosition = vec3_field(L, table, "hitPosition");
    out->hitNormal = vec3_field(L, table, "hitNormal");
    out->hitObj = object_field<Physics3DObject>(L, table, "hitObj", "cc.Physics3DObject");
    return true;
}

void push_hit_result(lua_State* L, const Physics3DWorld::HitResult& result) {
    if (!L) return;
    lua_createtable(L, 0, 3);
    set_record(L, "hitPosition", push_vec3, result.hitPosition);
    set_record(L, "hitNormal", push_vec3, result.hitNormal);
    // Written out by hand because push_object also needs the class name. Key and value lie above
    // the table, hence -3, and rawset pops both.
    lua_pushstring(L, "hitObj");
    push_object(L, "cc.Physics3DObject", result.hitObj);
    lua_rawset(L, -3);
}

void push_collision_point(lua_State* L, const Physics3DCollisionInfo::CollisionPoint& point) {
    if (!L) return;
    lua_createtable(L, 0, 5);
    set_record(L, "localPositionOnA", push_vec3, point.localPositionOnA);
    set_record(L, "worldPositionOnA", push_vec3, point.worldPositionOnA);
    set_record(L, "localPositionOnB", push_vec3, point.localPositionOnB);
    set_record(L, "worldPositionOnB", push_vec3, point.worldPositionOnB);
    set_record(L, "worldNormalOnB", push_vec3, point.worldNormalOnB);
}

void push_collision_info(lua_State* L, const Physics3DCollisionInfo& info) {
    if (!L) return;
    lua_createtable(L, 0, 3);
    lua_pushstring(L, "objA");
    push_object(L, "cc.Physics3DObject", info.objA);
    lua_rawset(L, -3);
    lua_pushstring(L, "objB");
    push_object(L, "cc.Physics3DObject", info.objB);
    lua_rawset(L, -3);
    // Without contact points the field is left out, so a script finds nil there and not an empty
    // table.
    if (info.collisionPointList.empty()) return;
    lua_pushstring(L, "collisionPointList");
    lua_createtable(L, static_cast<int>(info.collisionPointList.size()), 0);
    int i = 1;
    for (const auto& point : info.collisionPointList) {
        push_collision_point(L, point);
        // The stack here is record, key, list, point: the list is at -2, and the call pops the
        // point. Indexes run from 1.
        lua_rawseti(L, -2, i++);
    }
    // The key pushed before the list is still below it, so this stores the finished list and
    // leaves only the record.
    lua_rawset(L, -3);
}
