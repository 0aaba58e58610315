#include "engine/extension/ParticleSystem3D.h"
#include "manual/binding_kit.h"
#include "manual/extension/extension_bindings.h"
#include "manual/lua_type_names.h"
#include "manual/registry_tables.h"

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

// A pool is a view of its particle system's memory, no engine object of its
// own: the Lua id of the system each pool user datum came from is kept here
// (weak keys), and a pool whose system is gone reads as no pool.
char pool_owners_key;

void push_pool_owners(lua_State* L) {
    lua_pushlightuserdata(L, &pool_owners_key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &pool_owners_key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Records the system of the pool user datum on the top.
void record_pool_owner(lua_State* L, ParticleSystem3D* system) {
    push_pool_owners(L);
    lua_pushvalue(L, -2);
    lua_pushinteger(L, system->_luaID);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Whether the system of the pool user datum at `index` is still alive.
bool pool_owner_alive(lua_State* L, int index) {
    push_pool_owners(L);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const lua_Integer owner = lua_tointeger(L, -1);
    lua_pop(L, 2);
    if (owner == 0) return false;
    tolua_fix_detail::push_registry_table(L, tolua_fix_detail::kPtrMapping);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_rawgeti(L, -1, static_cast<int>(owner));
    const bool alive = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return alive;
}

int getParticlePool(lua_State* L, binding::Checks& check) {
    check.count("cc.ParticleSystem3D:getParticlePool", 0, binding::kCountTextBlankBeforeNewline);
    auto* system = self_or_fail<ParticleSystem3D>(
        L, check, "cc.ParticleSystem3D", "invalid arguments in function 'lua_engine_extension_ParticleSystem3D_getParticlePool'");
    tolua_pushusertype(L, system->getParticlePool(), "cc.ParticlePool");
    record_pool_owner(L, system);
    return 1;
}

// One entry per active particle, in order: a light user datum, since no
// script class stands for a particle.
int getActiveDataList(lua_State* L, binding::Checks& check) {
    check.count("cc.ParticlePool:getActiveDataList", 0, binding::kCountTextBlankBeforeNewline);
    constexpr const char* failure = "invalid arguments in function 'lua_engine_extension_ParticlePool_getActiveDataList'";
    auto* pool = self_or_fail<ParticlePool>(L, check, "cc.ParticlePool", failure);
    if (!pool_owner_alive(L, 1)) check.fail(failure);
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
