// The hand-written functions of cc.Layer: script touches, keys and the
// accelerometer. None is written yet; the registration holds their place.
#include "manual/binding_kit.h"
#include "manual/engine/core_class_extensions.h"

void register_layer_extensions(lua_State* L) { binding::extend_class(L, "cc.Layer", {}); }
