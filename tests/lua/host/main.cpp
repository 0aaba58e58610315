// Runs one script test in the player's script runtime:
//   lua-test-host FILE.lua
// The file's folder and tests/lua/lib are on package.path. Exit status 0 when
// every test in the file passed.
#include <cstdio>
#include <string>

#include <lua.hpp>

#include "engine/base/AutoreleasePool.h"
#include "extensions/lua/preload.h"
#include "manual/tolua_fix.h"
#include "platform/bindings/auto_bindings.h"
#include "extensions/protobuf/lua_protobuf.h"
#include "test_library.h"

namespace {

lua_State* open_runtime() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    toluafix_open_tables(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    register_core_auto_bindings(L);
    lua_pop(L, 1);
    preload_socket_modules(L);
    open_protobuf_module(L);
    lua_pop(L, 1);
    preload_extension_modules(L);
    return L;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void add_package_path(lua_State* L, const std::string& folder) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    std::string path = folder + "/?.lua;" + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
    lua_pushstring(L, path.c_str());
    lua_setfield(L, -2, "path");
    lua_pop(L, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.lua\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    lua_State* L = open_runtime();
    install_test_library(L);
    add_package_path(L, std::string(TESTS_LUA_DIR) + "/lib");
    add_package_path(L, folder_of(file));

    bool ok = true;
    if (luaL_loadfile(L, file.c_str()) || lua_pcall(L, 0, 0, 0)) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        lua_pop(L, 1);
        ok = false;
    }
    ok = report_results(L) && ok;
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    lua_close(L);
    return ok ? 0 : 1;
}
