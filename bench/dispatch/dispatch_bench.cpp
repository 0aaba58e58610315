// A layer touch dispatched through the script engine to its Lua handler (the
// handler lookup, the pushes and the protected call), against a bare
// lua_pcall of the same function with the same arguments.
#include <lua.hpp>

#include "bench/common/harness.h"
#include "engine/base/ScriptEventRecords.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"
#include "engine/platform/GLView.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/tolua_fix.h"

int main(int argc, char** argv) {
    engine::LuaEngine* facade = engine::LuaEngine::getInstance();
    engine::ScriptEngineManager::getInstance()->setScriptEngine(facade);
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless(engine::Size(960, 640)));
    lua_State* L = facade->getStack()->getState();
    lua_settop(L, 0);

    luaL_dostring(L, "claimed = 0 return function(phase, x, y) if phase == 'began' and x > y then claimed = claimed + 1 end "
                     "return true end");
    // The function has to be stored while it is still on top of the stack, because luaL_ref on the
    // next line pops it. Both sides thus call the same Lua closure, one through the handler id and
    // one through the registry reference.
    const int handler = toluafix_store_function(L, -1, 0);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_settop(L, 0);

    engine::Layer* layer = engine::Layer::create();
    // Paired with the release after the timing, as is the touch's, so that both objects outlive
    // every dispatch.
    layer->retain();
    engine::Touch* touch = engine::Touch::create();
    touch->retain();
    touch->setTouchInfo(1, 300, 200);
    engine::ScriptHandlerMgr::getInstance()->setObjectHandler(layer, handler,
                                                              engine::ScriptHandlerMgr::HandlerType::LAYER_TOUCHES);

    auto ours = [&](long n) {
        for (long i = 0; i < n; ++i) {
            // Both records live on the C++ stack and are built anew for each dispatch, so their
            // setup counts as part of our time; the event only points at the data.
            engine::LayerTouchEventRecord data{engine::kTouchBegan, layer, touch, nullptr};
            engine::ScriptEventRecord event{engine::LAYER_TOUCH_EVENT, &data};
            facade->dispatchScriptEvent(&event);
        }
    };
    auto peer = [&](long n) {
        for (long i = 0; i < n; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pushstring(L, "began");
            lua_pushnumber(L, 300);
            // The touch was set at y = 200 in a view 640 high, and 640 - 200 = 440 is that height
            // measured from the opposite edge. With x = 300 the handler's x > y is false, so the
            // peer's calls leave the counter alone.
            lua_pushnumber(L, 440);
            lua_pcall(L, 3, 1, 0);
            // Drops the handler's result; without this the Lua stack would grow by one value per
            // operation.
            lua_settop(L, 0);
        }
    };
    bench::compare("layer_touch", ours, peer, bench::timing_from(argc, argv));

    touch->release();
    layer->release();
    engine::Director::resetInstance();
    delete facade;
    return 0;
}
