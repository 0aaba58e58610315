/*
 * Exposes particle systems, motion streaks and atlas nodes to scripts as kinds of cc.Node. These
 * classes share the blend function pair: the getter is wrapped by method<>, while the setter entry
 * points straight at a ready-made binding function.
 */
#include "engine/core/AtlasNode.h"
#include "engine/core/MotionStreak.h"
#include "engine/core/ParticleBatchNode.h"
#include "engine/core/ParticleSystem.h"
#include "engine/lua_bindings/blend_func_bindings.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class motion_streak_class = declare<MotionStreak>("cc.MotionStreak", "cc.Node", {
    function<&MotionStreak::create>("create"),
    {"setBlendFunc", &lua_engine_MotionStreak_setBlendFunc, {}},
    method<&MotionStreak::getBlendFunc>("getBlendFunc"),
});

const Class atlas_node_class = declare<AtlasNode>("cc.AtlasNode", "cc.Node", {
    function<&AtlasNode::create>("create"),
    {"setBlendFunc", &lua_engine_AtlasNode_setBlendFunc, {}},
    method<&AtlasNode::getBlendFunc>("getBlendFunc"),
});

// There is no create at this level; scripts make a particle system through
// createWithTotalParticles on cc.ParticleSystemQuad, which gets the blend and count calls from
// here.
const Class particle_system_class = declare<ParticleSystem>("cc.ParticleSystem", "cc.Node", {
    {"setBlendFunc", &lua_engine_ParticleSystem_setBlendFunc, {}},
    method<&ParticleSystem::getBlendFunc>("getBlendFunc"),
    method<&ParticleSystem::getTotalParticles>("getTotalParticles"),
});

const Class particle_system_quad_class = declare<ParticleSystemQuad>("cc.ParticleSystemQuad", "cc.ParticleSystem", {
    function<&ParticleSystemQuad::createWithTotalParticles>("createWithTotalParticles"),
});

// When a script leaves out the last argument of create, the table supplies 500.
const Class particle_batch_node_class = declare<ParticleBatchNode>("cc.ParticleBatchNode", "cc.Node", {
    function<&ParticleBatchNode::create>("create", defaults(500)),
    {"setBlendFunc", &lua_engine_ParticleBatchNode_setBlendFunc, {}},
    method<&ParticleBatchNode::getBlendFunc>("getBlendFunc"),
});

}  // namespace bindings::core
