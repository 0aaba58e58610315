/*
 * Feeds touches, keys, mouse events and accelerometer samples from Lua into the engine. Touches go
 * through the view's handlers, keys and mouse events straight to the event dispatcher, and samples
 * to the device. Functions that need a view for their coordinates first make sure that one exists.
 * Event objects live on the C++ stack and last just for their dispatch.
 */
#include "host_input.h"

#include <cstdint>

#include <lua.hpp>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"

// Every function reads all its arguments before it injects: a handler that
// runs empties the Lua stack, this function's frame included.

int host_touch(lua_State* L) {
    // The order must match `handlers` below, since the option's index picks the handler: "moved"
    // is 1 and selects handleTouchesMove. An unknown name raises an error, so the index stays
    // within 0 to 3.
    static const char* const phases[] = {"began", "moved", "ended", "cancelled", nullptr};
    const int phase = luaL_checkoption(L, 1, nullptr, phases);
    const intptr_t ids[] = {static_cast<intptr_t>(luaL_checkinteger(L, 2))};
    const float xs[] = {static_cast<float>(luaL_checknumber(L, 3))};
    const float ys[] = {static_cast<float>(luaL_checknumber(L, 4))};
    ensure_headless_view();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    using Handler = void (engine::GLView::*)(int, const intptr_t[], const float[], const float[]);
    static const Handler handlers[] = {&engine::GLView::handleTouchesBegin, &engine::GLView::handleTouchesMove,
                                       &engine::GLView::handleTouchesEnd, &engine::GLView::handleTouchesCancel};
    (view->*handlers[phase])(1, ids, xs, ys);
    return 0;
}

int host_key(lua_State* L) {
    const auto code = static_cast<engine::EventKeyboard::KeyCode>(luaL_checkinteger(L, 1));
    // Requires a real boolean, so a forgotten argument raises an error instead of counting as a
    // release.
    luaL_checktype(L, 2, LUA_TBOOLEAN);
    const bool pressed = lua_toboolean(L, 2);
    engine::EventKeyboard event(code, pressed);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    return 0;
}

int host_mouse(lua_State* L) {
    using Type = engine::EventMouse::MouseEventType;
    // Parallel to `codes`: "scroll" has index 3 and gives MOUSE_SCROLL. Both lists must change
    // together.
    static const char* const types[] = {"down", "up", "move", "scroll", nullptr};
    static const Type codes[] = {Type::MOUSE_DOWN, Type::MOUSE_UP, Type::MOUSE_MOVE, Type::MOUSE_SCROLL};
    const Type type = codes[luaL_checkoption(L, 1, nullptr, types)];
    const float x = static_cast<float>(luaL_checknumber(L, 2));
    const float y = static_cast<float>(luaL_checknumber(L, 3));
    const auto button = static_cast<engine::EventMouse::MouseButton>(luaL_optinteger(L, 4, -1));
    ensure_headless_view();
    engine::Director* director = engine::Director::getInstance();
    // The event carries a converted position: the point goes from view pixels to design
    // coordinates and then through convertToGL.
    const engine::Vec2 cursor =
        director->convertToGL(director->getOpenGLView()->frameToDesign(engine::Vec2(x, y)));
    engine::EventMouse event(type);
    event.setCursorPosition(cursor.x, cursor.y);
    event.setMouseButton(button);
    director->getEventDispatcher()->dispatchEvent(&event);
    return 0;
}

int host_accelerate(lua_State* L) {
    engine::Acceleration sample;
    sample.x = luaL_checknumber(L, 1);
    sample.y = luaL_checknumber(L, 2);
    sample.z = luaL_checknumber(L, 3);
    sample.timestamp = luaL_checknumber(L, 4);
    const bool sent = engine::Device::dispatchAcceleration(sample);
    // Pushed after the dispatch, because a handler run by it would have emptied the stack.
    lua_pushboolean(L, sent);
    return 1;
}

// An existing view is kept, windowed ones included, so repeated calls are harmless and a script
// may open its window before or after.
void ensure_headless_view() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::createHeadless(engine::Size(960, 640)));
}
