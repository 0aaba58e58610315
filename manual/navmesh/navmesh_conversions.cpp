/*
 * Converts agent parameters and off-mesh links between Lua tables and engine records. For agents a
 * single table of keys drives both directions: reading walks it to store or default each field,
 * and pushing walks it again to write the fields out, so a new key needs one entry. Links have two
 * vector fields, which go through the shared vector conversions instead.
 */
#include "manual/navmesh/navmesh_conversions.h"

#include <cstdint>

#include <tolua++.h>

#include "manual/record_conversions.h"
#include "manual/record_fields.h"
#include "manual/scalar_conversions.h"

namespace {

using engine::NavMeshAgentParam;

// A key counts when Lua's number test takes its value; `missing` gives the
// default from the fields read before it.
struct ParamKey {
    const char* key;
    void (*store)(NavMeshAgentParam&, double);
    void (*missing)(NavMeshAgentParam&);
    double (*value)(const NavMeshAgentParam&);
};

// Keeps the low eight bits of the integer: 300 becomes 44 and -1 becomes 255, so out-of-range
// values wrap and are not clamped.
uint8_t low_byte(double number) { return static_cast<uint8_t>(static_cast<uint32_t>(truncate_to_int32(number)) & 0xFFu); }

// The fallback is pasted into a lambda whose parameter is named p, which is how an entry can
// compute its default from p.radius.
#define FLOAT_KEY(name, fallback)                                                             \
    {#name, [](NavMeshAgentParam& p, double v) { p.name = static_cast<float>(v); },           \
     [](NavMeshAgentParam& p) { p.name = (fallback); },                                       \
     [](const NavMeshAgentParam& p) { return static_cast<double>(p.name); }}
#define BYTE_KEY(name, fallback)                                                              \
    {#name, [](NavMeshAgentParam& p, double v) { p.name = low_byte(v); },                     \
     [](NavMeshAgentParam& p) { p.name = (fallback); },                                       \
     [](const NavMeshAgentParam& p) { return static_cast<double>(p.name); }}

// The radius must stay ahead of the two ranges derived from it. A table with only radius = 1 gets
// ranges of 12 and 30; one with no radius gets 0.6 first and then about 7.2 and 18.
const ParamKey kParamKeys[] = {
    FLOAT_KEY(radius, 0.6f),
    FLOAT_KEY(height, 2.0f),
    FLOAT_KEY(maxAcceleration, 8.0f),
    FLOAT_KEY(maxSpeed, 3.5f),
    FLOAT_KEY(collisionQueryRange, p.radius * 12.0f),
    FLOAT_KEY(pathOptimizationRange, p.radius * 30.0f),
    FLOAT_KEY(separationWeight, 2.0f),
    BYTE_KEY(updateFlags, 27),
    BYTE_KEY(obstacleAvoidanceType, 3),
    BYTE_KEY(queryFilterType, 0),
};

#undef FLOAT_KEY
#undef BYTE_KEY

bool is_table(lua_State* L, int index) {
    tolua_Error err;
    return tolua_istable(L, index, 0, &err) != 0;
}

// Reads the field `key` of the table at the absolute `index` into `out`.
bool read_vec3_field(lua_State* L, int index, const char* key, engine::Vec3* out) {
    push_field(L, index, key);
    const bool read = read_vec3(L, lua_gettop(L), out);
    lua_pop(L, 1);
    return read;
}

}  // namespace

bool read_nav_mesh_agent_param(lua_State* L, int index, NavMeshAgentParam* out) {
    if (!L || !out || !is_table(L, index)) return false;
    // Made absolute because the pushes below would shift a negative index: with three values on
    // the stack, -1 becomes 3.
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
    for (const ParamKey& key : kParamKeys) {
        push_field(L, table, key.key);
        // Lua's test also takes a string that reads as a number, such as "2.5".
        if (lua_isnumber(L, -1))
            key.store(*out, lua_tonumber(L, -1));
        else
            key.missing(*out);
        lua_pop(L, 1);
    }
    // Reaching this point means success, since a missing or unusable key took its default.
    return true;
}

void push_nav_mesh_agent_param(lua_State* L, const NavMeshAgentParam& param) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    for (const ParamKey& key : kParamKeys) set_number(L, key.key, key.value(param));
}

bool read_off_mesh_link_data(lua_State* L, int index, engine::OffMeshLinkData* out) {
    if (!L || !out || !is_table(L, index)) return false;
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
    const bool start = read_vec3_field(L, table, "startPosition", &out->startPosition);
    // Read before the results are joined, so a bad start does not skip the end, and out may be
    // partly filled when the result is false.
    const bool end = read_vec3_field(L, table, "endPosition", &out->endPosition);
    return start && end;
}

void push_off_mesh_link_data(lua_State* L, const engine::OffMeshLinkData& data) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    set_record(L, "startPosition", push_vec3, data.startPosition);
    set_record(L, "endPosition", push_vec3, data.endPosition);
}
