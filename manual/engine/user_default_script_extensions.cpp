#include "engine/base/UserDefault.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"

using namespace engine;

namespace {

// The store is no engine object: it is pushed as a plain user datum that Lua never collects.
int get_instance(lua_State* L, binding::Checks& check) {
    check.count("cc.UserDefault:getInstance", 0);
    tolua_pushusertype(L, UserDefault::getInstance(), "cc.UserDefault");
    return 1;
}

}  // namespace

void register_user_default_extensions(lua_State* L) {
    binding::extend_class(L, "cc.UserDefault", {{"getInstance", binding::bound<get_instance>}});
}
