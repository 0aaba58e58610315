/*
 * Lets scripts set a blend function with two plain numbers on eight engine classes, next to the
 * form their generated bindings take. Each exported function instantiates one template, which
 * looks at the stack size and either runs the two-number path or passes the untouched stack to the
 * generated binding. Five of the classes are registered here, while the functions for Sprite,
 * SpriteBatchNode and DrawNode are only exported.
 */
#include "manual/engine/blend_func_extensions.h"

#include "engine/core/AtlasNode.h"
#include "engine/core/DrawNode.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MotionStreak.h"
#include "engine/core/ParticleBatchNode.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/lua_bindings/blend_func_bindings.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/scalar_conversions.h"

using namespace engine;

namespace {

// Overload resolution picks the setter: a DrawNode* matches the second form exactly, and the other
// classes convert to BlendProtocol*.
void apply(BlendProtocol* object, const BlendFunc& blendFunc) { object->setBlendFunc(blendFunc); }
void apply(DrawNode* node, const BlendFunc& blendFunc) { node->setBlendFunc(blendFunc); }

template <class T, const char* LuaType, const char* Name>
int two_numbers(lua_State* L, binding::Checks& check) {
    T* object = check.self<T>(LuaType, Name);
    int src = 0;
    int dst = 0;
    // If either factor does not read, the call returns before anything is applied, so the object
    // keeps its current blend function.
    if (!read_int32(L, 2, &src, Name) || !read_int32(L, 3, &dst, Name)) return 0;
    // The factors are read as signed but stored as unsigned, so -1 would become 4294967295 with a
    // 32-bit int.
    apply(object, BlendFunc{static_cast<unsigned int>(src), static_cast<unsigned int>(dst)});
    return 0;
}

// Only the stack size chooses: self and two values are the two-number form.
template <class T, const char* LuaType, const char* Name, lua_CFunction Generated>
int set_blend_func(lua_State* L) {
    if (!L) return 0;
    // object:setBlendFunc(1, 771) leaves three values on the stack and goes on to two_numbers.
    // object:setBlendFunc({src = 1, dst = 771}) leaves two and goes to the generated binding.
    if (lua_gettop(L) != 3) return Generated(L);
    // run_bound supplies the Checks that two_numbers needs, so this function keeps the plain
    // lua_CFunction signature.
    return binding::run_bound(L, &two_numbers<T, LuaType, Name>);
}

// For sprite this defines sprite_type as "cc.Sprite" and sprite_name as "cc.Sprite:setBlendFunc",
// the second by joining adjacent literals. Arrays are needed because both serve as template
// arguments.
#define BLEND_NAMES(id, type) \
    constexpr char id##_type[] = type; \
    constexpr char id##_name[] = type ":setBlendFunc";
BLEND_NAMES(sprite, "cc.Sprite")
BLEND_NAMES(sprite_batch_node, "cc.SpriteBatchNode")
BLEND_NAMES(motion_streak, "cc.MotionStreak")
BLEND_NAMES(atlas_node, "cc.AtlasNode")
BLEND_NAMES(particle_batch_node, "cc.ParticleBatchNode")
BLEND_NAMES(layer_color, "cc.LayerColor")
BLEND_NAMES(particle_system, "cc.ParticleSystem")
BLEND_NAMES(draw_node, "cc.DrawNode")
#undef BLEND_NAMES

}  // namespace

int sprite_set_blend_func(lua_State* L) {
    return set_blend_func<Sprite, sprite_type, sprite_name, lua_engine_Sprite_setBlendFunc>(L);
}
int sprite_batch_node_set_blend_func(lua_State* L) {
    return set_blend_func<SpriteBatchNode, sprite_batch_node_type, sprite_batch_node_name,
                          lua_engine_SpriteBatchNode_setBlendFunc>(L);
}
int motion_streak_set_blend_func(lua_State* L) {
    return set_blend_func<MotionStreak, motion_streak_type, motion_streak_name, lua_engine_MotionStreak_setBlendFunc>(L);
}
int atlas_node_set_blend_func(lua_State* L) {
    return set_blend_func<AtlasNode, atlas_node_type, atlas_node_name, lua_engine_AtlasNode_setBlendFunc>(L);
}
int particle_batch_node_set_blend_func(lua_State* L) {
    return set_blend_func<ParticleBatchNode, particle_batch_node_type, particle_batch_node_name,
                          lua_engine_ParticleBatchNode_setBlendFunc>(L);
}
int layer_color_set_blend_func(lua_State* L) {
    return set_blend_func<LayerColor, layer_color_type, layer_color_name, lua_engine_LayerColor_setBlendFunc>(L);
}
int particle_system_set_blend_func(lua_State* L) {
    return set_blend_func<ParticleSystem, particle_system_type, particle_system_name,
                          lua_engine_ParticleSystem_setBlendFunc>(L);
}
int draw_node_set_blend_func(lua_State* L) {
    return set_blend_func<DrawNode, draw_node_type, draw_node_name, lua_engine_DrawNode_setBlendFunc>(L);
}

// The function is registered without binding::bound, since set_blend_func already does that
// wrapping on the path that needs it.
void register_layer_color_extensions(lua_State* L) {
    binding::extend_class(L, "cc.LayerColor", {{"setBlendFunc", layer_color_set_blend_func}});
}
void register_particle_system_extensions(lua_State* L) {
    binding::extend_class(L, "cc.ParticleSystem", {{"setBlendFunc", particle_system_set_blend_func}});
}
void register_motion_streak_extensions(lua_State* L) {
    binding::extend_class(L, "cc.MotionStreak", {{"setBlendFunc", motion_streak_set_blend_func}});
}
void register_atlas_node_extensions(lua_State* L) {
    binding::extend_class(L, "cc.AtlasNode", {{"setBlendFunc", atlas_node_set_blend_func}});
}
void register_particle_batch_node_extensions(lua_State* L) {
    binding::extend_class(L, "cc.ParticleBatchNode", {{"setBlendFunc", particle_batch_node_set_blend_func}});
}
