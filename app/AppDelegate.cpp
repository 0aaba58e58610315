/*
 * Brings a launch to the point where Lua takes over: the store client is tried and the frame rate
 * set, then "main.lua" runs and its result decides whether the launch goes on. Pause and resume
 * are passed to the director.
 */
#include "app/AppDelegate.h"

#include "app/script_runtime_start.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "manual/lua_engine.h"
#include "steam/steam_api.h"

void set_default_context_attributes() {
    const engine::GLContextAttrs attributes{8, 8, 8, 8, 24, 8, 0};
    engine::GLView::setGLContextAttrs(attributes);
}

bool AppDelegate::startupFinished() {
    // The game runs whether or not the store client came up.
    SteamAPI_Init();
    // The interval is in seconds, so this asks for 30 frames a second.
    engine::Director::getInstance()->setAnimationInterval(1.0f / 30);
    return launch_goes_on(start_script_runtime()->runScriptFile("main.lua"));
}

void AppDelegate::pausedToBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::resumedToForeground() { engine::Director::getInstance()->startAnimation(); }

void AppDelegate::chooseContextAttributes() { set_default_context_attributes(); }
