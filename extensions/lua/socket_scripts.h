#pragma once

#include <cstddef>

// One of LuaSocket's Lua scripts, embedded at build time from the installed files.
struct SocketScript {
    const char* name;        // module name, e.g. "socket.http"
    const char* chunk_name;  // "@" and the path under the script folder
    const char* source;
    std::size_t size;
};

extern const SocketScript kSocketScripts[];
extern const std::size_t kSocketScriptCount;
