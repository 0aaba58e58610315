#include "extensions/lua/preload.h"

void preload_socket_modules(lua_State*) {}
void preload_extension_modules(lua_State*) {}
