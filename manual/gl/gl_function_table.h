#pragma once

// The rows of the module "gl" and of cc.DrawPrimitives: each function is a
// line of one table, read by one entry (gl_function_entry.cpp) that tests the
// arguments, skips GL when it cannot be called and otherwise hands the row's
// call the arguments.

#include <cstdint>

#include <lua.hpp>

namespace gl_module {

// The Lua arguments of one call. Positions count from 0 (Lua argument 1).
class Args {
public:
    Args(lua_State* L) : L_(L) {}
    // Integer parameters: the number truncated toward zero, its low 32 bits.
    uint32_t u(int k) const;
    int32_t i(int k) const { return static_cast<int32_t>(u(k)); }
    // (f): the nearest float.
    float f(int k) const;
    // (b8): the number truncated toward zero, its low 8 bits.
    unsigned char b8(int k) const { return static_cast<unsigned char>(u(k)); }
    // [string]: a zero-terminated text owned by Lua; the empty text for nil,
    // which GL must never get as no text.
    const char* text(int k) const {
        const char* value = lua_tostring(L_, k + 1);
        return value ? value : "";
    }
    // The stack position of argument k, for a [table].
    int position(int k) const { return k + 1; }
    lua_State* state() const { return L_; }

private:
    lua_State* L_;
};

// What a function gives back; without GL it gives the kind's neutral value
// (nothing, 0, false, an empty table, the empty text, or the size -1, type
// 4294967295 and empty name of an active variable GL did not describe).
enum class Result : unsigned char { none, number, boolean, table, text, active };

struct Row {
    const char* name;   // the Lua name
    const char* entry;  // the GL entry point its error text names
    // One character per argument: 'i' integer, 'f' float, 'b' (b8),
    // 'B' [bool], 's' [string], 't' [table], 'o' a [table] that may be absent.
    const char* kinds;
    Result result;
    // Whether the entry point exists; null for GL 1.1, which is always there.
    bool (*available)();
    // Calls GL and pushes the results; returns their count.
    int (*call)(const Args& args);
};

template <auto& pointer>
bool has_entry() {
    return pointer != nullptr;
}

// The rows of "gl" and of cc.DrawPrimitives, in the order they are registered.
extern const Row kRows[];
extern const int kRowCount;
extern const Row kDrawPrimitivesRows[];
extern const int kDrawPrimitivesRowCount;

// Buffers that GL reads from or writes into, owned by Lua: each is a zero-filled
// userdatum left on the stack until the function returns, so a Lua error
// (a table whose __index raises, memory running out) frees it too. A
// negative length counts as 0.

// max(length, least) bytes: elements 1..length of the table at `position`
// (tolua++'s field read, the low 8 bits), the rest 0.
unsigned char* bytes_from_table(lua_State* L, int position, int length, uint64_t least);
// max(length, least) floats from the table's elements 1..length, the rest 0.
float* floats_from_table(lua_State* L, int position, int length, uint64_t least = 0);
// max(length, least) 32-bit integers from the table's elements 1..length,
// each truncated toward zero, the rest 0.
int32_t* ints_from_table(lua_State* L, int position, int length, uint64_t least);
// max(length, count) indices of `size` bytes (1, 2 or 4) from elements
// 1..length, each its low 8, 16 or 32 bits; the rest 0.
void* indices_from_table(lua_State* L, int position, int length, int count, int size);
// A zero-filled buffer of `bytes`.
unsigned char* zeroed_buffer(lua_State* L, uint64_t bytes);

// The bytes GL reads from client memory for a width × height image of this
// format and type under the current unpack state, and writes under the pack
// state; an upper bound, 0 for an empty image.
uint64_t unpacked_image_size(int width, int height, uint32_t format, uint32_t type);
uint64_t packed_image_size(int width, int height, uint32_t format, uint32_t type);

// The shader and program queries (gl_program_queries.cpp).
int get_shader_info_log(const Args& args);
int get_shader_source(const Args& args);
int get_program_info_log(const Args& args);
int get_attached_shaders(const Args& args);
int get_active_attrib(const Args& args);
int get_active_uniform(const Args& args);
int get_uniform(const Args& args);

// Whether an enabled vertex attribute array has no buffer object behind it:
// GL would take its offset as a client address, so nothing draws then.
bool client_array_enabled();

}  // namespace gl_module
