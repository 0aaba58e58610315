/*
 * Lets Lua scripts reach the store manager and its session ticket through a class with two static
 * functions. Opening the binding prepares tolua++ and then declares the class, whose functions run
 * through the binding kit's wrapper with an argument check.
 */
#include "steam/steam_manager_binding.h"

#include <cstring>
#include <typeinfo>

#include <lua.hpp>

#include "manual/binding_kit.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"
#include "steam/SteamManager.h"

namespace {

// Twice the ticket buffer: every byte becomes two digits.
constexpr std::size_t kTokenTextBytes = 2 * 1024;

int getInstance(lua_State* L, binding::Checks& check) {
    check.count("SteamManager:getInstance", 0, binding::kCountTextBlankAfterNewline);
    push_object<SteamManager>(L, "SteamManager", SteamManager::getInstance());
    return 1;
}

int getUserToken(lua_State* L, binding::Checks& check) {
    check.count("SteamManager:getUserToken", 0, binding::kCountTextBlankBeforeNewline);
    // Copied out of the string first: pushing may raise, and no destructor may
    // be pending when it does.
    char text[kTokenTextBytes];
    // Declared outside the block because it must outlive the string.
    std::size_t length;
    {
        const std::string token = SteamManager::getUserToken();
        // getUserToken caps the ticket at 1024 bytes, so its text has at most 2048 characters and
        // fits. A ticket of 240 bytes gives 480. The limit guards the buffer should the two
        // constants drift apart.
        length = token.size() < kTokenTextBytes ? token.size() : kTokenTextBytes;
        std::memcpy(text, token.data(), length);
    }
    lua_pushlstring(L, text, length);
    return 1;
}

}  // namespace

int register_steam_manager_class(lua_State* L) {
    binding::declare_class(L, {"SteamManager", "SteamManager", "", typeid(SteamManager).name(), true},
                           {
                               {"getUserToken", binding::bound<getUserToken>},
                               {"getInstance", binding::bound<getInstance>},
                           });
    return 1;
}

int open_steam_manager_binding(lua_State* L) {
    toluafix_open(L);
    register_steam_manager_class(L);
    // Uses up the table that the caller pushed, so the caller must not pop it again.
    lua_pop(L, 1);
    return 1;
}
