/*
 * Lets scripts give an edit box a Lua handler and take it away again. The function becomes an
 * integer id in the handler table, and the box receives only that id.
 */
#include "engine/ui/EditBox.h"
#include "manual/binding_kit.h"
#include "manual/tolua_fix.h"
#include "manual/ui/ui_bindings.h"

// The box owns the handler id it is given (engine/ui/EditBox.h).

namespace {

using engine::ui::EditBox;

// Filled with the function's name, then the received and expected counts, so both bindings share
// it.
constexpr char kCountText[] = "%s function of EditBox  has wrong number of arguments: %d, was expecting %d\n";

int registerHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "ccui.EditBox:registerScriptEditBoxHandler";
    check.count(name, 1, kCountText);
    auto* box = check.self<EditBox>("ccui.EditBox", name);
    // The box is at 1 and the function at 2. A value that is no function reaches the box as id 0.
    box->registerScriptEditBoxHandler(toluafix_store_function(L, 2, 0));
    return 0;
}

int unregisterHandler(lua_State*, binding::Checks& check) {
    constexpr const char* name = "ccui.EditBox:unregisterScriptEditBoxHandler";
    check.count(name, 0, kCountText);
    check.self<EditBox>("ccui.EditBox", name)->unregisterScriptEditBoxHandler();
    return 0;
}

}  // namespace

int edit_box_registerScriptEditBoxHandler(lua_State* L) { return binding::bound<registerHandler>(L); }
int edit_box_unregisterScriptEditBoxHandler(lua_State* L) { return binding::bound<unregisterHandler>(L); }
