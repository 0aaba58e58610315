/*
 * Sets up the single LuaEngine and returns it. The engine is handed to the ScriptEngineManager
 * first; the registrations then all work on the one Lua state taken from its stack, and the cipher
 * and the search paths follow.
 */
#include "app/script_runtime_start.h"

#include <string_view>

#include "engine/platform/FileUtils.h"
#include "extensions/lua/preload.h"
#include "extensions/protobuf/lua_protobuf.h"
#include "manual/lua_engine.h"
#include "manual/module_registration.h"
#include "manual/script_cipher_settings.h"
#include "steam/steam_manager_binding.h"

int register_extra_packages(lua_State*) { return 0; }

engine::LuaEngine* start_script_runtime() {
    engine::LuaEngine* scripts = engine::LuaEngine::getInstance();
    engine::ScriptEngineManager::getInstance()->setScriptEngine(scripts);
    lua_State* L = scripts->getStack()->getState();
    register_script_modules(L);
    open_steam_manager_binding(L);
    open_protobuf_module(L);
    preload_extension_modules(L);
    register_extra_packages(L);

    // The views carry their own lengths, so key and sign are passed as counted bytes and need no
    // terminating null.
    const std::string_view key = script_cipher_key();
    const std::string_view sign = script_cipher_sign();
    scripts->getStack()->setScriptCipher(reinterpret_cast<const unsigned char*>(key.data()),
                                         static_cast<int>(key.size()),
                                         reinterpret_cast<const unsigned char*>(sign.data()),
                                         static_cast<int>(sign.size()));

    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* path : {"", "src", "res", "src", "res"}) files->addSearchPath(path, false);
    return scripts;
}
