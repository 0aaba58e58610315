#include "manual/engine/physics_script_extensions.h"

int register_physics_script_extensions(lua_State*) { return 0; }
