#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

struct lua_State;

// Readers of one Lua value into a native scalar. They never raise or log and
// leave the stack as they found it; false leaves the output untouched.

const char* read_text_or_empty(lua_State* L, int index, const char* def);

bool read_number(lua_State* L, int index, double* out, const char* binding = "");
bool read_boolean(lua_State* L, int index, bool* out, const char* binding = "");
bool read_std_string(lua_State* L, int index, std::string* out, const char* binding = "");
bool read_int32(lua_State* L, int index, int* out, const char* binding = "");
bool read_long(lua_State* L, int index, long* out, const char* binding = "");
bool read_ssize(lua_State* L, int index, ssize_t* out, const char* binding = "");
bool read_long_long(lua_State* L, int index, long long* out, const char* binding = "");
bool read_uint32(lua_State* L, int index, unsigned int* out, const char* binding = "");
bool read_ulong(lua_State* L, int index, unsigned long* out, const char* binding = "");
bool read_ushort(lua_State* L, int index, unsigned short* out, const char* binding = "");
bool read_uint16(lua_State* L, int index, uint16_t* out, const char* binding = "");

// The integer rules of the readers, shared with the record conversions.
// Truncation toward zero; out of range and NaN give INT32_MIN.
int32_t truncate_to_int32(double value);
// Truncation toward zero; out of range and NaN give INT64_MIN.
int64_t truncate_to_int64(double value);
// The low 32 bits of the 64-bit truncation.
uint32_t truncate_to_uint32(double value);
