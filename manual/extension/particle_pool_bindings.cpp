#include "engine/extension/ParticleSystem3D.h"
#include "manual/binding_kit.h"
#include "manual/extension/extension_bindings.h"
#include "manual/lua_type_names.h"

namespace {

using engine::ParticlePool;
using engine::ParticleSystem3D;

// A self that is no live object of the class raises the generated-style text.
template <class T>
T* self_or_fail(lua_State* L, binding::Checks& check, const char* type, const char* failure) {
    T* self = nullptr;
    if (!read_object(L, 1, type, &self) || !self) check.fail(failure);
    return self;
}

int getParticlePool(lua_State* L, binding::Checks& check) {
    check.count("cc.ParticleSystem3D:getParticlePool", 0, binding::kCountTextBlankBeforeNewline);
    auto* system = self_or_fail<ParticleSystem3D>(
        L, check, "cc.ParticleSystem3D", "invalid arguments in function 'lua_engine_extension_ParticleSystem3D_getParticlePool'");
    tolua_pushusertype(L, system->getParticlePool(), "cc.ParticlePool");
    return 1;
}

// One entry per active particle, in order: a light user datum, since no
// script class stands for a particle.
int getActiveDataList(lua_State* L, binding::Checks& check) {
    check.count("cc.ParticlePool:getActiveDataList", 0, binding::kCountTextBlankBeforeNewline);
    auto* pool = self_or_fail<ParticlePool>(
        L, check, "cc.ParticlePool", "invalid arguments in function 'lua_engine_extension_ParticlePool_getActiveDataList'");
    lua_newtable(L);
    int index = 1;
    for (engine::Particle3D* particle : pool->getActiveDataList()) {
        if (!particle) continue;
        lua_pushlightuserdata(L, particle);
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

}  // namespace

void register_particle_system_3d_extensions(lua_State* L) {
    binding::extend_class(L, "cc.ParticleSystem3D", {{"getParticlePool", binding::bound<getParticlePool>}});
}

void register_particle_pool_extensions(lua_State* L) {
    binding::extend_class(L, "cc.ParticlePool", {{"getActiveDataList", binding::bound<getActiveDataList>}});
}
