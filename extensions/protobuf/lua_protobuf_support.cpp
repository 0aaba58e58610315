/*
 * Moves values between Lua and the protobuf code: byte ranges, 64-bit integers and object
 * lifetimes. Conversions keep no state, while anchoring shares one registry table that is made on
 * first use. Wide integers cross either as Lua numbers, clamped to the target range, or as 8-byte
 * strings that keep all 64 bits.
 */
#include "extensions/protobuf/lua_protobuf_support.h"

#include <cmath>

#include "extensions/protobuf/pb_wire.h"

namespace {

// The registry key of the weak-keyed table that keeps strings alive for their holders.
const char kAnchorsKey = 0;

}  // namespace

bool pb_lua_to_bytes(lua_State* L, int index, bool userdata_required, PbSlice* bytes) {
    std::size_t length = 0;
    const char* data = nullptr;
    if (lua_type(L, index) == LUA_TSTRING) {
        data = lua_tolstring(L, index, &length);
    } else {
        data = static_cast<const char*>(userdata_required ? pb_lua_check_handle(L, index) : lua_touserdata(L, index));
        const lua_Integer given = luaL_checkinteger(L, index + 1);
        if (given < 0) return false;
        length = static_cast<std::size_t>(given);
        // A null pointer passes only with length 0, giving an empty slice.
        if (!data && length > 0) return false;
    }
    // Checked before the cast below, which narrows the length to 32 bits.
    if (length > kPbMaxBuffer) return false;
    *bytes = PbSlice{data, static_cast<int32_t>(length)};
    return true;
}

void pb_lua_anchor(lua_State* L, int holder, int anchored) {
    // Relative indices must become absolute before the pushes below shift the top: with 5 values,
    // -1 becomes 5.
    holder = holder < 0 ? lua_gettop(L) + holder + 1 : holder;
    anchored = anchored < 0 ? lua_gettop(L) + anchored + 1 : anchored;
    lua_pushlightuserdata(L, const_cast<char*>(&kAnchorsKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_newtable(L);
        lua_pushliteral(L, "k");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushlightuserdata(L, const_cast<char*>(&kAnchorsKey));
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(L, holder);
    lua_pushvalue(L, anchored);
    // The holder is the key, so anchoring a second value to it replaces the first.
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

int64_t pb_lua_to_int64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact as a double but one above INT64_MAX, so equality must saturate too; casting it
    // would be undefined.
    if (value >= 9223372036854775808.0) return INT64_MAX;
    if (value < -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(value);
}

uint64_t pb_lua_to_uint64(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    if (value >= 18446744073709551616.0) return UINT64_MAX;
    return static_cast<uint64_t>(value);
}

void pb_lua_push_int64_bytes(lua_State* L, uint64_t value) {
    uint8_t bytes[8];
    pb_write_fixed64(bytes, static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes), 8);
}

// Reads 8 bytes without checking a length, so the caller must have verified it.
uint64_t pb_lua_int64_from_bytes(const char* bytes) {
    return pb_read_fixed64(reinterpret_cast<const uint8_t*>(bytes));
}
