/*
 * Exposes the engine's director to scripts as cc.Director. A script first calls the static
 * getInstance, then works on the object it returns: running or replacing scenes, reading sizes,
 * converting between GL and UI coordinates, and reaching the scheduler, event dispatcher and GL
 * view, whose own calls come from their tables in this directory.
 */
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// Only getInstance is made with function<>, as it takes no object; the other entries need the
// director as self.
const Class director_class = declare<Director>("cc.Director", "", {
    function<&Director::getInstance>("getInstance"),
    method<&Director::getRunningScene>("getRunningScene"),
    method<&Director::runWithScene>("runWithScene"),
    method<&Director::replaceScene>("replaceScene"),
    method<&Director::getScheduler>("getScheduler"),
    method<&Director::getEventDispatcher>("getEventDispatcher"),
    method<&Director::getAnimationInterval>("getAnimationInterval"),
    method<&Director::setAnimationInterval>("setAnimationInterval"),
    method<&Director::setClearColor>("setClearColor"),
    method<&Director::getTotalFrames>("getTotalFrames"),
    method<&Director::getOpenGLView>("getOpenGLView"),
    method<&Director::getWinSize>("getWinSize"),
    method<&Director::getVisibleSize>("getVisibleSize"),
    method<&Director::getVisibleOrigin>("getVisibleOrigin"),
    method<&Director::convertToGL>("convertToGL"),
    method<&Director::convertToUI>("convertToUI"),
    method<&Director::getMatrix>("getMatrix"),
});

}  // namespace bindings::core
