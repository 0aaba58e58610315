// The one entry of every "gl" function: tolua++'s tests of the row's argument
// kinds, then the row's call when GL can take it. Everything here is plain C
// frames and Lua-owned memory, since tolua++'s error report and the table
// reads can raise.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <tolua++.h>

#include "engine/renderer/GLStateCache.h"
#include "manual/gl/gl_function_table.h"
#include "manual/gl/gl_functions.h"
#include "manual/scalar_conversions.h"

namespace gl_module {

namespace {

// The third argument of the tolua++ tests is its default flag: 0 asks for a value, 1 accepts a
// missing one, which is what sets 'o' apart from 't'.
bool passes(lua_State* L, int position, char kind, tolua_Error* err) {
    switch (kind) {
    case 'i': case 'f': case 'b': return tolua_isnumber(L, position, 0, err);
    case 'B': return tolua_isboolean(L, position, 0, err);
    case 's': return tolua_isstring(L, position, 0, err);
    case 't': return tolua_istable(L, position, 0, err);
    case 'o': return tolua_istable(L, position, 1, err);
    }
    return false;
}

// Keeps a script's result handling working without GL: isBuffer gives false, readPixels an empty
// table, and the 0 of getError reads as GL_NO_ERROR.
int push_neutral(lua_State* L, Result result) {
    switch (result) {
    case Result::none: return 0;
    case Result::number: lua_pushnumber(L, 0); return 1;
    case Result::boolean: lua_pushboolean(L, 0); return 1;
    case Result::table: lua_newtable(L); return 1;
    case Result::text: lua_pushliteral(L, ""); return 1;
    case Result::active:
        lua_pushnumber(L, -1);
        lua_pushnumber(L, 4294967295.0);
        lua_pushliteral(L, "");
        return 3;
    }
    return 0;
}

// One C function serves all rows; the closure's upvalue tells it which row it was registered for.
int entry(lua_State* L) {
    const Row& row = *static_cast<const Row*>(lua_touserdata(L, lua_upvalueindex(1)));
    tolua_Error err;
    int position = 1;
    bool ok = true;
    for (const char* kind = row.kinds; *kind && ok; ++kind, ++position) ok = passes(L, position, *kind, &err);
    // `position` is now one past the last kind, so a surplus argument is refused: isBuffer(3, 4)
    // fails at position 2.
    if (ok) ok = tolua_isnoobj(L, position, &err);
    if (!ok) {
        // tolua_error does not return, so the text sits in a plain array that needs no destructor.
        // The leading "#f" makes tolua++ add the argument details from `err`.
        char text[96];
        std::snprintf(text, sizeof text, "#ferror in function '%s'.", row.entry);
        tolua_error(L, text, &err);
    }
    // Comes after the argument tests, so a wrong call raises even when there is no context.
    if (!engine::GL::isContextCurrent() || (row.available && !row.available())) return push_neutral(L, row.result);
    return row.call(Args(L));
}

// A nil element reads as 0.
double element(lua_State* L, int position, int k) { return tolua_tofieldnumber(L, position, k, 0); }

int counted(int length) { return length > 0 ? length : 0; }

uint64_t larger(int length, uint64_t least) {
    const auto n = static_cast<uint64_t>(counted(length));
    return n > least ? n : least;
}

}  // namespace

// -1.5 becomes -1 and is returned as 4294967295; i() casts that back to -1.
uint32_t Args::u(int k) const { return truncate_to_uint32(lua_tonumber(L_, k + 1)); }

// Casting a double outside float's range is undefined in C++, hence the tests before the cast. NaN
// fails both and stays NaN.
float Args::f(int k) const {
    const double value = lua_tonumber(L_, k + 1);
    // Past float's range GL gets the infinity the conversion rounds to.
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// lua_newuserdata leaves its memory unset, hence the memset. Each call adds one stack slot.
unsigned char* zeroed_buffer(lua_State* L, uint64_t bytes) {
    if (bytes > (uint64_t{1} << 32)) luaL_error(L, "not enough memory for %f bytes", static_cast<double>(bytes));
    auto* buffer = static_cast<unsigned char*>(lua_newuserdata(L, static_cast<size_t>(bytes)));
    std::memset(buffer, 0, static_cast<size_t>(bytes));
    return buffer;
}

// The buffer is pushed before the table is read, so `position` must count from the bottom of the
// stack. An element 300 is stored as 44.
unsigned char* bytes_from_table(lua_State* L, int position, int length, uint64_t least) {
    const int n = counted(length);
    unsigned char* buffer = zeroed_buffer(L, larger(length, least));
    for (int k = 1; k <= n; ++k) buffer[k - 1] = static_cast<unsigned char>(truncate_to_uint32(element(L, position, k)));
    return buffer;
}

// With length 3 and least 16 the buffer has 64 bytes, and the last 13 floats stay 0.
float* floats_from_table(lua_State* L, int position, int length, uint64_t least) {
    const int n = counted(length);
    auto* buffer = reinterpret_cast<float*>(zeroed_buffer(L, larger(length, least) * sizeof(float)));
    for (int k = 1; k <= n; ++k) {
        const double value = element(L, position, k);
        buffer[k - 1] = std::fabs(value) > std::numeric_limits<float>::max()
                            ? (value > 0 ? std::numeric_limits<float>::infinity()
                                         : -std::numeric_limits<float>::infinity())
                            : static_cast<float>(value);
    }
    return buffer;
}

int32_t* ints_from_table(lua_State* L, int position, int length, uint64_t least) {
    const int n = counted(length);
    auto* buffer = reinterpret_cast<int32_t*>(zeroed_buffer(L, larger(length, least) * sizeof(int32_t)));
    for (int k = 1; k <= n; ++k) buffer[k - 1] = static_cast<int32_t>(truncate_to_uint32(element(L, position, k)));
    return buffer;
}

// GL reads `count` indices whatever the table holds: length 4, count 6 and size 2 give 12 bytes,
// the last two indices 0. An index 70000 is stored as 4464 in two bytes.
void* indices_from_table(lua_State* L, int position, int length, int count, int size) {
    const int n = counted(length);
    const uint64_t elements = static_cast<uint64_t>(n > count ? n : counted(count));
    unsigned char* buffer = zeroed_buffer(L, elements * static_cast<uint64_t>(size));
    for (int k = 1; k <= n; ++k) {
        const uint32_t index = truncate_to_uint32(element(L, position, k));
        unsigned char* at = buffer + static_cast<size_t>(k - 1) * static_cast<size_t>(size);
        if (size == 1) *at = static_cast<unsigned char>(index);
        if (size == 2) {
            const auto shortIndex = static_cast<uint16_t>(index);
            std::memcpy(at, &shortIndex, sizeof shortIndex);
        }
        if (size == 4) std::memcpy(at, &index, sizeof index);
    }
    return buffer;
}

}  // namespace gl_module

namespace {

// Needs the target table on top of the stack and leaves it there. The closures keep the rows'
// addresses, so the rows must outlive the Lua state.
void register_rows(lua_State* L, const gl_module::Row* rows, int count) {
    for (int i = 0; i < count; ++i) {
        lua_pushstring(L, rows[i].name);
        lua_pushlightuserdata(L, const_cast<gl_module::Row*>(&rows[i]));
        lua_pushcclosure(L, gl_module::entry, 1);
        // Name and closure lie above the table, hence -3.
        lua_rawset(L, -3);
    }
}

}  // namespace

void register_gl_functions(lua_State* L) { register_rows(L, gl_module::kRows, gl_module::kRowCount); }

void register_draw_primitives_functions(lua_State* L) {
    register_rows(L, gl_module::kDrawPrimitivesRows, gl_module::kDrawPrimitivesRowCount);
}
