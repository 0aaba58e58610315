/*
 * Opens a window of the requested size and makes it the director's view, with the design size
 * equal to the frame so that one design unit covers one frame unit.
 */
#include "host_gl_view.h"

#include <lua.hpp>

#include "engine/core/Director.h"
#include "engine/platform/GLViewImpl.h"

int host_open_gl_view(lua_State* L) {
    const auto width = static_cast<float>(luaL_optnumber(L, 1, 960));
    const auto height = static_cast<float>(luaL_optnumber(L, 2, 640));
    engine::GLViewImpl* view =
        engine::GLViewImpl::createWithRect("lua-test-host", engine::Rect(0, 0, width, height));
    // On failure the director keeps the view it had.
    if (view) {
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::EXACT_FIT);
        engine::Director::getInstance()->setOpenGLView(view);
    }
    lua_pushboolean(L, view != nullptr);
    return 1;
}
