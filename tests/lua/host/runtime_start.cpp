/*
 * Brings the Lua runtime up for a script test and takes it down again. Start makes the LuaEngine
 * singleton the script engine, fills its Lua state with modules, then sets the cipher and the
 * search paths. Stop works on the same singletons and destroys objects on both sides of closing
 * the state.
 */
#include "runtime_start.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "extensions/lua/preload.h"
#include "extensions/protobuf/lua_protobuf.h"
#include "manual/lua_engine.h"
#include "manual/module_registration.h"
#include "manual/script_cipher_settings.h"
#include "steam/steam_manager_binding.h"

engine::LuaEngine* start_script_runtime(const std::string& firstSearchPath) {
    engine::Director::getInstance()->setAnimationInterval(1.0f / 30);

    engine::LuaEngine* engine = engine::LuaEngine::getInstance();
    engine::ScriptEngineManager::getInstance()->setScriptEngine(engine);
    lua_State* L = engine->getStack()->getState();
    register_script_modules(L);
    open_steam_manager_binding(L);
    open_protobuf_module(L);
    preload_extension_modules(L);

    const std::string_view key = script_cipher_key();
    const std::string_view sign = script_cipher_sign();
    // The lengths go along because a string_view need not end in a zero.
    engine->getStack()->setScriptCipher(reinterpret_cast<const unsigned char*>(key.data()),
                                        static_cast<int>(key.size()),
                                        reinterpret_cast<const unsigned char*>(sign.data()),
                                        static_cast<int>(sign.size()));

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // `true` puts this path at the front; the paths added below with `false` go behind it.
    files->addSearchPath(firstSearchPath, true);
    for (const char* path : {"", "src", "res", "src", "res"}) files->addSearchPath(path, false);
    return engine;
}

void stop_script_runtime(engine::LuaEngine* engine) {
    // Objects die first, while the state that knows them is still open.
    engine::Director::resetInstance();
    // Pooled objects are released while the Lua state is open, since their destruction may still
    // reach it.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    delete engine;
    // Closing the state runs Lua finalizers, which can leave further objects in the pool.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
