// The hand-written functions of cc.Application (the two platform queries) and
// cc.GLView (the touches down now).
#include <vector>

#include "engine/core/Touch.h"
#include "engine/platform/GLView.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/view_class_extensions.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

// Nothing here is an iOS device. The answer needs no application object, so
// self is not read: scripts ask the class table, before any application exists.
int isIOS64bit(lua_State* L, Checks& check) {
    check.count("cc.Application:isIOS64bit", 0, kCountTextBlankBeforeNewline);
    lua_pushboolean(L, 0);
    return 1;
}

int is64BitIOSDevice(lua_State* L, Checks& check) {
    check.count("cc.Application:is64BitIOSDevice", 0, kCountTextBlankBeforeNewline);
    lua_pushboolean(L, 0);
    return 1;
}

int getAllTouches(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.GLView:getAllTouches";
    engine::GLView* view = check.self<engine::GLView>("cc.GLView", name);
    check.count(name, 0, kCountTextBlankBeforeNewline);
    const std::vector<engine::Touch*> touches = view->getAllTouches();
    lua_createtable(L, static_cast<int>(touches.size()), 0);
    int next = 1;
    for (engine::Touch* touch : touches) {
        if (!touch) continue;
        push_object(L, "cc.Touch", touch);
        lua_rawseti(L, -2, next++);
    }
    return 1;
}

}  // namespace

void register_application_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Application", {
                                                   {"isIOS64bit", bound<isIOS64bit>},
                                                   {"is64BitIOSDevice", bound<is64BitIOSDevice>},
                                               });
}

void register_gl_view_extensions(lua_State* L) {
    binding::extend_class(L, "cc.GLView", {{"getAllTouches", bound<getAllTouches>}});
}
