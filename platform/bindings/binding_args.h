#pragma once

// How a bound C++ signature's argument and result types cross to Lua. The
// invoker picks the overload of read_arg / push_result that fits each type.

#include <map>
#include <string>
#include <vector>
#include <type_traits>

#include <lua.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "manual/lua_type_names.h"
#include "manual/conversions.h"
#include "manual/navmesh/navmesh_conversions.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"
#include "manual/studio/animation_info_conversions.h"
#include "engine/studio/Frame.h"

namespace bindings {

// The Lua type name a class was declared under; null for a class never declared.
template <class T>
struct LuaName {
    static inline const char* value = nullptr;
};

template <class T>
const char* lua_name_or(const char* fallback) {
    const char* name = LuaName<std::remove_cv_t<T>>::value;
    return name ? name : fallback;
}

// A Lua function argument: the handler id the function is kept under, which
// the callee owns from then on.
struct LuaFunction {
    int handler;
};

// A Lua function found at an argument position, kept under a handler id only
// once its overload is chosen, so an overload that fails to convert leaks none.
struct FunctionArg {
    int index = 0;
    int handler = 0;
};

// What an argument is read into: the decayed type, with texts held as strings.
template <class A>
struct ArgStorage {
    using type = std::remove_cv_t<std::remove_reference_t<A>>;
};
template <>
struct ArgStorage<const char*> {
    using type = std::string;
};
template <>
struct ArgStorage<LuaFunction> {
    using type = FunctionArg;
};

template <class A, class S>
decltype(auto) pass_arg(S& stored) {
    if constexpr (std::is_same_v<A, const char*>)
        return stored.c_str();
    else if constexpr (std::is_same_v<A, LuaFunction>)
        return LuaFunction{stored.handler};
    else
        return static_cast<S&>(stored);
}

// Runs once the overload is chosen; only a Lua function has anything to keep.
template <class S>
void keep_arg(lua_State*, S*) {}
inline void keep_arg(lua_State* L, FunctionArg* arg) { arg->handler = toluafix_store_function(L, arg->index, 0); }

inline bool read_arg(lua_State* L, int index, FunctionArg* out) {
    out->index = index;
    return lua_isfunction(L, index);
}

inline bool read_arg(lua_State* L, int index, bool* out) { return read_boolean(L, index, out); }
inline bool read_arg(lua_State* L, int index, int* out) { return read_int32(L, index, out); }
inline bool read_arg(lua_State* L, int index, unsigned int* out) { return read_uint32(L, index, out); }
inline bool read_arg(lua_State* L, int index, long* out) { return read_long(L, index, out); }
inline bool read_arg(lua_State* L, int index, unsigned short* out) { return read_ushort(L, index, out); }
inline bool read_arg(lua_State* L, int index, double* out) { return read_number(L, index, out); }
inline bool read_arg(lua_State* L, int index, float* out) {
    double value;
    if (!read_number(L, index, &value)) return false;
    *out = static_cast<float>(value);
    return true;
}
inline bool read_arg(lua_State* L, int index, std::string* out) { return read_std_string(L, index, out); }
template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
bool read_arg(lua_State* L, int index, T* out) {
    int value;
    if (!read_int32(L, index, &value)) return false;
    *out = static_cast<T>(value);
    return true;
}

// Engine value types cross as tables through their conversions.
#define BINDINGS_RECORD(Type, reader, pusher)                                                    \
    inline bool read_arg(lua_State* L, int index, Type* out) { return reader(L, index, out); } \
    inline void push_result(lua_State* L, const Type& value) { pusher(L, value); }

BINDINGS_RECORD(engine::Size, read_size, push_size)
BINDINGS_RECORD(engine::Rect, read_rect, push_rect)
BINDINGS_RECORD(engine::Vec2, read_vec2, push_vec2)
BINDINGS_RECORD(engine::Vec3, read_vec3, push_vec3)
BINDINGS_RECORD(engine::Vec4, read_vec4, push_vec4)
BINDINGS_RECORD(engine::Quaternion, read_quaternion, push_quaternion)
BINDINGS_RECORD(engine::Color3B, read_color3b, push_color3b)
BINDINGS_RECORD(engine::Color4B, read_color4b, push_color4b)
BINDINGS_RECORD(engine::Color4F, read_color4f, push_color4f)
BINDINGS_RECORD(engine::BlendFunc, read_blend_func, push_blend_func)
BINDINGS_RECORD(engine::AffineTransform, read_affine_transform, push_affine_transform)
BINDINGS_RECORD(engine::Mat4, read_mat4, push_mat4)
BINDINGS_RECORD(engine::PhysicsMaterial, read_physics_material, push_physics_material)
BINDINGS_RECORD(engine::TTFConfig, read_ttf_config, push_ttf_config)
BINDINGS_RECORD(engine::FontDefinition, read_font_definition, push_font_definition)
BINDINGS_RECORD(engine::Value, read_value, push_value)
BINDINGS_RECORD(engine::ValueMap, read_value_map, push_value_map)
BINDINGS_RECORD(engine::ValueMapIntKey, read_value_map_int_key, push_value_map_int_key)
BINDINGS_RECORD(engine::ValueVector, read_value_vector, push_value_vector)
BINDINGS_RECORD(std::vector<std::string>, read_string_vector, push_string_vector)
BINDINGS_RECORD(std::vector<int>, read_int_vector, push_int_vector)
BINDINGS_RECORD(std::vector<float>, read_float_vector, push_float_vector)
BINDINGS_RECORD(std::vector<unsigned short>, read_ushort_vector, push_ushort_vector)
BINDINGS_RECORD(std::vector<engine::Vec3>, read_vec3_vector, push_vec3_vector)
using StringMap = std::map<std::string, std::string>;
BINDINGS_RECORD(StringMap, read_string_map, push_string_map)
BINDINGS_RECORD(engine::NavMeshAgentParam, read_nav_mesh_agent_param, push_nav_mesh_agent_param)
BINDINGS_RECORD(engine::OffMeshLinkData, read_off_mesh_link_data, push_off_mesh_link_data)
BINDINGS_RECORD(engine::studio::timeline::AnimationInfo, read_animation_info, push_animation_info)

#undef BINDINGS_RECORD

template <class T>
bool read_arg(lua_State* L, int index, T** out) {
    return read_object(L, index, lua_name_or<T>(""), out);
}

template <class T>
bool read_arg(lua_State* L, int index, engine::Vector<T*>* out) {
    return read_object_vector(L, index, lua_name_or<T>(""), out);
}

inline bool read_arg(lua_State* L, int index, engine::Texture2D::_TexParams* out) {
    return read_tex_params(L, index, out);
}
inline bool read_arg(lua_State* L, int index, std::vector<engine::Vec2>* out) { return read_vec2_vector(L, index, out); }

// Results: each push_result pushes one value.
inline void push_result(lua_State* L, bool value) { lua_pushboolean(L, value); }
inline void push_result(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
inline void push_result(lua_State* L, const char* value) { lua_pushstring(L, value); }

template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
void push_result(lua_State* L, T value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
}

template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
void push_result(lua_State* L, T value) {
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::underlying_type_t<T>>(value)));
}

// An untyped pointer has no Lua form: a function that returns one has pushed
// its own result before returning.
inline void push_result(lua_State*, void*) {}

template <class T>
void push_result(lua_State* L, T* object) {
    push_object(L, lua_name_or<T>("cc.Ref"), object);
}

// A new value handed to Lua, which frees it through its class's collector.
template <class T>
struct Owned {
    T* value;
};

template <class T>
void push_result(lua_State* L, Owned<T> owned) {
    tolua_pushusertype(L, owned.value, lua_name_or<T>(""));
    tolua_register_gc(L, lua_gettop(L));
}

template <class T>
void push_result(lua_State* L, const engine::Vector<T*>& objects) {
    push_object_vector(L, objects);
}

}  // namespace bindings
