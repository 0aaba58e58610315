#pragma once

#include "engine/3d/MeshVertexAttrib.h"
#include "engine/base/Types.h"
#include "engine/base/V3F_C4B_T2F.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/physics/PhysicsContactData.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsRayCastInfo.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Uniform.h"
#include "engine/renderer/VertexAttrib.h"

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
bool read_physics_material(lua_State* L, int index, engine::PhysicsMaterial* out, const char* binding = "");
bool read_blend_func(lua_State* L, int index, engine::BlendFunc* out, const char* binding = "");
bool read_tex_params(lua_State* L, int index, engine::Texture2D::_TexParams* out, const char* binding = "");
// Every key is required: stops at the first nil with the keys before it written.
bool read_affine_transform(lua_State* L, int index, engine::AffineTransform* out, const char* binding = "");
// An array of exactly 16 numbers in the matrix's storage order.
bool read_mat4(lua_State* L, int index, engine::Mat4* out, const char* binding = "");
// Numbers through lua_tointeger (0 for a non-number); a name that is not a text is empty.
bool read_uniform(lua_State* L, int index, engine::Uniform* out, const char* binding = "");
bool read_vertex_attrib(lua_State* L, int index, engine::VertexAttrib* out, const char* binding = "");
bool read_mesh_vertex_attrib(lua_State* L, int index, engine::MeshVertexAttrib* out, const char* binding = "");
// "vertices", "colors" and "texCoords" must each be a table; stops at the first that is not.
bool read_v3f_c4b_t2f(lua_State* L, int index, engine::V3F_C4B_T2F* out, const char* binding = "");

void push_size(lua_State* L, const engine::Size& value);
void push_rect(lua_State* L, const engine::Rect& value);
void push_vec2(lua_State* L, const engine::Vec2& value);
void push_vec3(lua_State* L, const engine::Vec3& value);
void push_vec4(lua_State* L, const engine::Vec4& value);
void push_quaternion(lua_State* L, const engine::Quaternion& value);
void push_color3b(lua_State* L, const engine::Color3B& value);
void push_color4b(lua_State* L, const engine::Color4B& value);
void push_color4f(lua_State* L, const engine::Color4F& value);
void push_physics_material(lua_State* L, const engine::PhysicsMaterial& value);
void push_blend_func(lua_State* L, const engine::BlendFunc& value);
void push_tex_params(lua_State* L, const engine::Texture2D::_TexParams& value);
void push_affine_transform(lua_State* L, const engine::AffineTransform& value);
void push_mat4(lua_State* L, const engine::Mat4& value);
void push_uniform(lua_State* L, const engine::Uniform& value);
void push_vertex_attrib(lua_State* L, const engine::VertexAttrib& value);
void push_mesh_vertex_attrib(lua_State* L, const engine::MeshVertexAttrib& value);

// {points = {...}, normal = {...}, POINT_MAX = 4}; nothing for a null record.
void push_physics_contact_data(lua_State* L, const engine::PhysicsContactData* data);
// {shape = the hit shape or nil, start, ended, contact, normal, fraction}.
void push_physics_raycast_info(lua_State* L, const engine::PhysicsRayCastInfo& info);

// A Lua array of point tables into a new native array of `*count` points,
// which the caller frees with delete[]. An empty array gives true and writes
// neither output; an element that is not a table gives false and keeps nothing.
bool read_vec2_array(lua_State* L, int index, engine::Vec2** points, int* count, const char* binding = "");
void push_vec2_array(lua_State* L, const engine::Vec2* points, int count);
