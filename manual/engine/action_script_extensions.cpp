/*
 * Adds a reverse method to two engine action classes in Lua. One template serves both: it takes
 * the native action from self, accepts no further arguments and pushes the reversed action under
 * the same Lua type name as the original.
 */
#include "engine/core/ActionCamera.h"
#include "engine/core/GridAction.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"

using namespace engine;

namespace {

template <class T, const char* LuaType, const char* Name>
int reverse(lua_State* L, binding::Checks& check) {
    T* action = check.self<T>(LuaType, Name);
    check.count(Name, 0, binding::kCountTextBlankBeforeNewline);
    push_object(L, LuaType, action->reverse());
    return 1;
}

// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char kActionCamera[] = "cc.ActionCamera";
constexpr char kActionCameraReverse[] = "cc.ActionCamera:reverse";
constexpr char kGridAction[] = "cc.GridAction";
constexpr char kGridActionReverse[] = "cc.GridAction:reverse";

}  // namespace

void register_action_camera_extensions(lua_State* L) {
    binding::extend_class(L, "cc.ActionCamera",
                          {{"reverse", binding::bound<reverse<ActionCamera, kActionCamera, kActionCameraReverse>>}});
}

void register_grid_action_extensions(lua_State* L) {
    binding::extend_class(L, "cc.GridAction",
                          {{"reverse", binding::bound<reverse<GridAction, kGridAction, kGridActionReverse>>}});
}
