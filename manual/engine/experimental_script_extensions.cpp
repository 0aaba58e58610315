#include "manual/engine/experimental_script_extensions.h"

int register_experimental_script_extensions(lua_State*) { return 0; }
