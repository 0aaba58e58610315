#pragma once

struct lua_State;

// The generated setBlendFunc of the classes that blend, self at position 1:
// one blend-function table, or the generated count and conversion errors.
int lua_engine_Sprite_setBlendFunc(lua_State* L);
int lua_engine_SpriteBatchNode_setBlendFunc(lua_State* L);
int lua_engine_MotionStreak_setBlendFunc(lua_State* L);
int lua_engine_AtlasNode_setBlendFunc(lua_State* L);
int lua_engine_ParticleBatchNode_setBlendFunc(lua_State* L);
int lua_engine_LayerColor_setBlendFunc(lua_State* L);
int lua_engine_ParticleSystem_setBlendFunc(lua_State* L);
int lua_engine_DrawNode_setBlendFunc(lua_State* L);
