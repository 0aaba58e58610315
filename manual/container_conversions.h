#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/V3F_C4B_T2F.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

struct lua_State;

// Standard vectors and maps as Lua arrays and tables. Readers take an absolute
// stack index, append to (never empty) their output, never raise or log and
// leave the stack as they found it; an index above the stack top or a value
// that is not a table gives false. Elements of another form are skipped.
// Pushers push exactly one new table (nothing for a null state).

bool read_string_vector(lua_State* L, int index, std::vector<std::string>* out, const char* binding = "");
bool read_int_vector(lua_State* L, int index, std::vector<int>* out, const char* binding = "");
bool read_float_vector(lua_State* L, int index, std::vector<float>* out, const char* binding = "");
bool read_ushort_vector(lua_State* L, int index, std::vector<unsigned short>* out, const char* binding = "");
bool read_vec2_vector(lua_State* L, int index, std::vector<engine::Vec2>* out, const char* binding = "");
bool read_vec3_vector(lua_State* L, int index, std::vector<engine::Vec3>* out, const char* binding = "");
// After the first element that fails to read, nothing more is appended and the result is false.
bool read_v3f_c4b_t2f_vector(lua_State* L, int index, std::vector<engine::V3F_C4B_T2F>* out,
                             const char* binding = "");

void push_string_vector(lua_State* L, const std::vector<std::string>& values);
void push_int_vector(lua_State* L, const std::vector<int>& values);
void push_float_vector(lua_State* L, const std::vector<float>& values);
void push_ushort_vector(lua_State* L, const std::vector<unsigned short>& values);
void push_vec3_vector(lua_State* L, const std::vector<engine::Vec3>& values);

// Entries whose key and value are each a string or a number, as texts; the
// map is assigned into, not emptied.
bool read_string_map(lua_State* L, int index, std::map<std::string, std::string>* out, const char* binding = "");
void push_string_map(lua_State* L, const std::map<std::string, std::string>& values);
