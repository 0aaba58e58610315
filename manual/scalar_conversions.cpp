/*
 * Reads Lua arguments into native scalars in two steps: a tolua++ type check, then a conversion by
 * one shared truncation rule. The numeric readers go through number_at, which yields a double, and
 * the truncate functions bring that double into range before a cast. The output is written only
 * after these checks pass, so a caller may preset a default and ignore a false result.
 */
#include "manual/scalar_conversions.h"

#include <cmath>
#include <limits>

#include <tolua++.h>

// A cast from a double outside the target range is undefined in C++, so the range is tested first.
// The test is written as a negation because NaN fails both comparisons and so takes the INT32_MIN
// branch too. For example, 7.9 gives 7, -7.9 gives -7 and 2147483648.0 gives -2147483648.
int32_t truncate_to_int32(double value) {
    // 2^31 itself does not fit; -2^31 - 1 + epsilon still truncates to -2^31.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t truncate_to_int64(double value) {
    // The lower bound is inclusive here, unlike the 32-bit one: doubles near -2^63 are too far
    // apart for a fraction, so -2^63 is itself the last value that fits. 2^63 is excluded because
    // the largest int64_t is one less.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Going through int64_t lets negative numbers wrap instead of being rejected: -1 gives 4294967295,
// and 4294967301 gives 5. NaN and values outside 64 bits become INT64_MIN, whose low 32 bits are
// 0.
uint32_t truncate_to_uint32(double value) { return static_cast<uint32_t>(static_cast<uint64_t>(truncate_to_int64(value))); }

// The result is never null, provided Lua's text stays alive: the pointer may belong to the Lua
// value, so copy it before that value leaves the stack.
const char* read_text_or_empty(lua_State* L, int index, const char* def) {
    const char* text = tolua_tostring(L, index, def);
    return text ? text : "";
}

namespace {

bool number_at(lua_State* L, int index, double* value) {
    tolua_Error err;
    // The 0 means no default, so a missing argument fails. A string that Lua can convert to a
    // number passes.
    if (!L || !tolua_isnumber(L, index, 0, &err)) return false;
    *value = tolua_tonumber(L, index, 0);
    return true;
}

}  // namespace

bool read_number(lua_State* L, int index, double* out, const char*) {
    if (!out) return false;
    return number_at(L, index, out);
}

bool read_boolean(lua_State* L, int index, bool* out, const char*) {
    tolua_Error err;
    if (!L || !out || !tolua_isboolean(L, index, 0, &err)) return false;
    *out = lua_toboolean(L, index) != 0;
    return true;
}

bool read_std_string(lua_State* L, int index, std::string* out, const char*) {
    tolua_Error err;
    if (!L || !out || !tolua_isstring(L, index, 0, &err)) return false;
    // The length comes from Lua, so zero bytes inside the string are kept. A value that passes the
    // check but has no text gives an empty string.
    std::size_t length = 0;
    const char* bytes = lua_tolstring(L, index, &length);
    if (bytes)
        out->assign(bytes, length);
    else
        out->clear();
    return true;
}

bool read_int32(lua_State* L, int index, int* out, const char*) {
    double value;
    if (!out || !number_at(L, index, &value)) return false;
    *out = truncate_to_int32(value);
    return true;
}

// Uses the 32-bit rule even where long has 64 bits: 3000000000 gives -2147483648. read_ssize
// inherits this.
bool read_long(lua_State* L, int index, long* out, const char*) {
    double value;
    if (!out || !number_at(L, index, &value)) return false;
    *out = truncate_to_int32(value);
    return true;
}

bool read_ssize(lua_State* L, int index, ssize_t* out, const char*) {
    long value;
    if (!out || !read_long(L, index, &value, "")) return false;
    *out = value;
    return true;
}

bool read_long_long(lua_State* L, int index, long long* out, const char*) {
    double value;
    if (!out || !number_at(L, index, &value)) return false;
    *out = truncate_to_int64(value);
    return true;
}

bool read_uint32(lua_State* L, int index, unsigned int* out, const char*) {
    double value;
    if (!out || !number_at(L, index, &value)) return false;
    *out = truncate_to_uint32(value);
    return true;
}

// Keeps 32 bits whatever the width of unsigned long, so -1 gives 4294967295.
bool read_ulong(lua_State* L, int index, unsigned long* out, const char*) {
    double value;
    if (!out || !number_at(L, index, &value)) return false;
    *out = truncate_to_uint32(value);
    return true;
}

// Keeps the low 16 bits of the 32-bit truncation: 65537 gives 1, -1 gives 65535, and a number
// outside the 32-bit range gives 0.
bool read_ushort(lua_State* L, int index, unsigned short* out, const char*) {
    double value;
    if (!out || !number_at(L, index, &value)) return false;
    *out = static_cast<unsigned short>(static_cast<uint32_t>(truncate_to_int32(value)) & 0xFFFFu);
    return true;
}

bool read_uint16(lua_State* L, int index, uint16_t* out, const char*) {
    unsigned short value;
    if (!out || !read_ushort(L, index, &value, "")) return false;
    *out = value;
    return true;
}
