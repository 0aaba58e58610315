#include "steam/steam_manager_binding.h"

#include <cstring>
#include <typeinfo>

#include <lua.hpp>

#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"
#include "steam/SteamManager.h"

namespace {

// Twice the ticket buffer: every byte becomes two digits.
constexpr std::size_t kTokenTextBytes = 2 * 1024;

int lua_steam_SteamManager_getInstance(lua_State* L) {
    const int argc = lua_gettop(L) - 1;
    if (argc != 0)
        return luaL_error(L, "%s has wrong number of arguments: %d, was expecting %d\n ", "SteamManager:getInstance",
                          argc, 0);
    push_object<SteamManager>(L, "SteamManager", SteamManager::getInstance());
    return 1;
}

int lua_steam_SteamManager_getUserToken(lua_State* L) {
    const int argc = lua_gettop(L) - 1;
    if (argc != 0)
        return luaL_error(L, "%s has wrong number of arguments: %d, was expecting %d \n", "SteamManager:getUserToken",
                          argc, 0);
    // Copied out of the string first: pushing may raise, and no destructor may
    // be pending when it does.
    char text[kTokenTextBytes];
    std::size_t length;
    {
        const std::string token = SteamManager::getUserToken();
        length = token.size() < kTokenTextBytes ? token.size() : kTokenTextBytes;
        std::memcpy(text, token.data(), length);
    }
    lua_pushlstring(L, text, length);
    return 1;
}

}  // namespace

int register_steam_manager_class(lua_State* L) {
    declare_lua_class(L, "SteamManager", "SteamManager", "", typeid(SteamManager).name(), true);
    tolua_beginmodule(L, "SteamManager");
    tolua_function(L, "getUserToken", lua_steam_SteamManager_getUserToken);
    tolua_function(L, "getInstance", lua_steam_SteamManager_getInstance);
    tolua_endmodule(L);
    return 1;
}

int open_steam_manager_binding(lua_State* L) {
    toluafix_open(L);
    register_steam_manager_class(L);
    lua_pop(L, 1);
    return 1;
}
