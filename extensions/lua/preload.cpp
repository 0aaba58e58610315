#include "extensions/lua/preload.h"

#include <lua.hpp>

#include "extensions/lua/lsqlite3.h"
#include "extensions/lua/pack.h"
#include "extensions/lua/socket_scripts.h"

// Openers of the Debian-packaged Lua modules, linked against the one Lua library.
extern "C" {
int luaopen_zlib(lua_State* L);
int luaopen_lfs(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
}

namespace {

struct PreloadEntry {
    const char* name;
    lua_CFunction opener;
};

const PreloadEntry kExtensionModules[] = {
    {"zlib", luaopen_zlib},
    {"pack", open_pack_module},
    {"lfs", luaopen_lfs},
    {"lsqlite3", luaopen_lsqlite3},
};

const PreloadEntry kSocketModules[] = {
    {"socket.core", luaopen_socket_core},
    {"mime.core", luaopen_mime_core},
};

// Pushes package.preload; false (and nothing pushed) without the package library.
bool push_preload_table(lua_State* L) {
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return false;
}

template <std::size_t N>
void set_entries(lua_State* L, const PreloadEntry (&entries)[N]) {
    for (const PreloadEntry& entry : entries) {
        lua_pushcfunction(L, entry.opener);
        lua_setfield(L, -2, entry.name);
    }
}

// The preload entry of one socket script: compiles the embedded source and runs
// it with require's arguments, as Lua's own file loader would.
int load_socket_script(lua_State* L) {
    const SocketScript* script = static_cast<const SocketScript*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int arguments = lua_gettop(L);
    if (luaL_loadbuffer(L, script->source, script->size, script->chunk_name) != 0) return lua_error(L);
    lua_insert(L, 1);
    lua_call(L, arguments, 1);
    return 1;
}

void set_socket_script_entries(lua_State* L) {
    for (std::size_t i = 0; i < kSocketScriptCount; ++i) {
        lua_pushlightuserdata(L, const_cast<SocketScript*>(&kSocketScripts[i]));
        lua_pushcclosure(L, load_socket_script, 1);
        lua_setfield(L, -2, kSocketScripts[i].name);
    }
}

}  // namespace

void preload_socket_modules(lua_State* L) {
    if (!push_preload_table(L)) return;
    set_entries(L, kSocketModules);
    set_socket_script_entries(L);
    lua_pop(L, 1);
}

void preload_extension_modules(lua_State* L) {
    if (!push_preload_table(L)) return;
    set_entries(L, kExtensionModules);
    lua_pop(L, 1);
}
