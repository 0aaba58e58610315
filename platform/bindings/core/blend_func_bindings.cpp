/*
 * Provides setBlendFunc for eight node classes as plain C functions that other C++ code can call
 * by name. Each one pairs a constant FunctionInfo with a member function at build time and hands
 * the caller's Lua stack to the shared call path. That path checks the object, converts the
 * arguments and raises any error.
 */
#include "engine/lua_bindings/blend_func_bindings.h"

#include "engine/core/AtlasNode.h"
#include "engine/core/DrawNode.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MotionStreak.h"
#include "engine/core/ParticleBatchNode.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "platform/bindings/binding_table.h"

using namespace engine;
using bindings::FunctionInfo;
using bindings::named_entry;

namespace {

// The last field has to stay 0 in these records: defaults are read from upvalues of the running
// Lua function, and these entries are given none. The texts also build the error name, here
// 'lua_engine_Sprite_setBlendFunc'.
constexpr FunctionInfo sprite{"lua_engine", "cc.Sprite", "setBlendFunc", 0};
constexpr FunctionInfo sprite_batch_node{"lua_engine", "cc.SpriteBatchNode", "setBlendFunc", 0};
constexpr FunctionInfo motion_streak{"lua_engine", "cc.MotionStreak", "setBlendFunc", 0};
constexpr FunctionInfo atlas_node{"lua_engine", "cc.AtlasNode", "setBlendFunc", 0};
constexpr FunctionInfo particle_batch_node{"lua_engine", "cc.ParticleBatchNode", "setBlendFunc", 0};
constexpr FunctionInfo layer_color{"lua_engine", "cc.LayerColor", "setBlendFunc", 0};
constexpr FunctionInfo particle_system{"lua_engine", "cc.ParticleSystem", "setBlendFunc", 0};
constexpr FunctionInfo draw_node{"lua_engine", "cc.DrawNode", "setBlendFunc", 0};

}  // namespace

// The object must be at position 1 with the arguments right after it. Everything above position 1
// counts as an argument, so a caller must not leave extra values on the stack.
int lua_engine_Sprite_setBlendFunc(lua_State* L) {
    return named_entry<&sprite, true, &Sprite::setBlendFunc>(L);
}
int lua_engine_SpriteBatchNode_setBlendFunc(lua_State* L) {
    return named_entry<&sprite_batch_node, true, &SpriteBatchNode::setBlendFunc>(L);
}
int lua_engine_MotionStreak_setBlendFunc(lua_State* L) {
    return named_entry<&motion_streak, true, &MotionStreak::setBlendFunc>(L);
}
int lua_engine_AtlasNode_setBlendFunc(lua_State* L) {
    return named_entry<&atlas_node, true, &AtlasNode::setBlendFunc>(L);
}
int lua_engine_ParticleBatchNode_setBlendFunc(lua_State* L) {
    return named_entry<&particle_batch_node, true, &ParticleBatchNode::setBlendFunc>(L);
}
int lua_engine_LayerColor_setBlendFunc(lua_State* L) {
    return named_entry<&layer_color, true, &LayerColor::setBlendFunc>(L);
}
int lua_engine_ParticleSystem_setBlendFunc(lua_State* L) {
    return named_entry<&particle_system, true, &ParticleSystem::setBlendFunc>(L);
}
int lua_engine_DrawNode_setBlendFunc(lua_State* L) {
    return named_entry<&draw_node, true, &DrawNode::setBlendFunc>(L);
}
