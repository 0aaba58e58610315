#pragma once

#include "engine/base/Types.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

struct lua_State;

// Engine value records as Lua tables with named keys. Readers take an absolute
// stack index, never raise or log and leave the stack as they found it; a
// reader that fails its table test writes nothing. Pushers push exactly one
// new table (nothing for a null state).

bool read_size(lua_State* L, int index, engine::Size* out, const char* binding = "");
bool read_rect(lua_State* L, int index, engine::Rect* out, const char* binding = "");
bool read_vec2(lua_State* L, int index, engine::Vec2* out, const char* binding = "");
bool read_vec3(lua_State* L, int index, engine::Vec3* out, const char* binding = "");
bool read_vec4(lua_State* L, int index, engine::Vec4* out, const char* binding = "");
bool read_quaternion(lua_State* L, int index, engine::Quaternion* out, const char* binding = "");
bool read_tex2f(lua_State* L, int index, engine::Tex2F* out, const char* binding = "");
bool read_color3b(lua_State* L, int index, engine::Color3B* out, const char* binding = "");
bool read_color4b(lua_State* L, int index, engine::Color4B* out, const char* binding = "");
bool read_color4f(lua_State* L, int index, engine::Color4F* out, const char* binding = "");
bool read_blend_func(lua_State* L, int index, engine::BlendFunc* out, const char* binding = "");
// Every key is required: stops at the first nil with the keys before it written.
bool read_affine_transform(lua_State* L, int index, engine::AffineTransform* out, const char* binding = "");
// An array of exactly 16 numbers in the matrix's storage order.
bool read_mat4(lua_State* L, int index, engine::Mat4* out, const char* binding = "");

void push_size(lua_State* L, const engine::Size& value);
void push_rect(lua_State* L, const engine::Rect& value);
void push_vec2(lua_State* L, const engine::Vec2& value);
void push_vec3(lua_State* L, const engine::Vec3& value);
void push_vec4(lua_State* L, const engine::Vec4& value);
void push_quaternion(lua_State* L, const engine::Quaternion& value);
void push_color3b(lua_State* L, const engine::Color3B& value);
void push_color4b(lua_State* L, const engine::Color4B& value);
void push_color4f(lua_State* L, const engine::Color4F& value);
void push_blend_func(lua_State* L, const engine::BlendFunc& value);
void push_affine_transform(lua_State* L, const engine::AffineTransform& value);
void push_mat4(lua_State* L, const engine::Mat4& value);

// A Lua array of point tables into a new native array of `*count` points,
// which the caller frees with delete[]. An empty array gives true and writes
// neither output; an element that is not a table gives false and keeps nothing.
bool read_vec2_array(lua_State* L, int index, engine::Vec2** points, int* count, const char* binding = "");
void push_vec2_array(lua_State* L, const engine::Vec2* points, int count);
