/*
 * Owns the engine's services and drives them through one frame per mainLoop() call. Scene requests
 * edit the stack and set _nextScene, and setNextScene() carries out the switch when the next frame
 * begins, so a scene can ask for its own replacement from inside an update. Popping the last scene
 * is the exception: it calls end() at once. The running scene is held by a reference of its own,
 * separate from the stack.
 */
#include "engine/core/Director.h"

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Console.h"
#include "engine/base/Log.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Camera.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {
std::unique_ptr<Director>& instance() {
    // Returned by reference so that resetInstance() can empty the same pointer that getInstance()
    // fills.
    static std::unique_ptr<Director> director;
    return director;
}
}  // namespace

Director* Director::getInstance() {
    std::unique_ptr<Director>& director = instance();
    if (!director) director.reset(new Director());
    return director.get();
}

void Director::resetInstance() {
    // The scenes end while the pointer is still set, so exit code that calls getInstance() reaches
    // this director and does not create another.
    if (instance()) instance()->end();
    instance().reset();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _renderer(new Renderer()) {
    // The action manager is driven as an ordinary scheduler entry, so actions advance inside
    // _scheduler->update() and need no call in mainLoop().
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
}

Director::~Director() {
    // Scenes must leave first, while the services that their exit code may use still exist.
    end();
    if (_openGLView) _openGLView->release();
    delete _console;
    if (_textureCache) _textureCache->release();
    delete _renderer;
    if (_defaultCamera) _defaultCamera->release();
    // Unscheduled while both the scheduler and the action manager are still alive.
    _scheduler->unscheduleUpdate(_actionManager);
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

Console* Director::getConsole() {
    if (!_console) _console = new Console();
    return _console;
}

TextureCache* Director::getTextureCache() {
    if (!_textureCache) _textureCache = new TextureCache();
    return _textureCache;
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "runWithScene: the scene is null");
    ENGINE_ASSERT(_runningScene == nullptr, "runWithScene: a scene is already running; use replaceScene");
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "pushScene: the scene is null");
    if (!scene) return;
    // The covered scene stays on the stack and can come back, so it exits without cleanup.
    _sendCleanupToScene = false;
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "replaceScene: the scene is null");
    if (!scene) return;
    if (_scenesStack.empty()) {
        runWithScene(scene);
        return;
    }
    // Queuing the same scene again must stop here, or the code below would clean up the scene
    // about to be shown.
    if (scene == _nextScene) return;
    if (_nextScene) {
        // A scene queued but never shown is dropped without having entered.
        if (_nextScene->isRunning()) {
            _nextScene->onExit();
        }
        _nextScene->cleanup();
        _nextScene = nullptr;
    }
    _sendCleanupToScene = true;
    // Only the top entry changes; scenes beneath it stay available to popScene().
    _scenesStack.replace(_scenesStack.size() - 1, scene);
    _nextScene = scene;
}

void Director::popScene() {
    ENGINE_ASSERT(_runningScene != nullptr, "popScene: no running scene");
    if (_scenesStack.empty()) return;
    _scenesStack.popBack();
    if (_scenesStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _scenesStack.back();
}

// The old scene leaves completely before the new one enters, so the two never run at once.
void Director::setNextScene() {
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = _nextScene;
    // Cleared before onEnter() so that a scene change requested from there survives until the next
    // frame.
    _nextScene = nullptr;
    if (_runningScene) {
        // This reference keeps the scene alive after a replace or pop has taken it off the stack,
        // until its exit calls are done.
        _runningScene->retain();
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) return;
    if (view) view->retain();
    if (_openGLView) _openGLView->release();
    _openGLView = view;
}

Size Director::getWinSize() const { return _openGLView ? _openGLView->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO; }

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    // With a height of 640, y = 100 becomes 540. The flip is its own inverse, so convertToUI()
    // uses the same formula.
    return Vec2(viewPoint.x, getWinSize().height - viewPoint.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    return Vec2(glPoint.x, getWinSize().height - glPoint.y);
}

void Director::mainLoop(float dt) {
    if (_invalid) return;
    _deltaTime = dt;
    // Switching before the scheduler runs gives a new scene its updates in its first frame.
    if (_nextScene) setNextScene();
    if (_openGLView) _openGLView->clearFrame(_clearColor);
    _scheduler->update(dt);
    drawScene();
    // Work added by this work waits for the next frame.
    std::vector<std::function<void()>> work;
    work.swap(_endOfFrameWork);
    for (const std::function<void()>& task : work) task();
    if (_openGLView) _openGLView->swapBuffers();
    ++_totalFrames;
    // Drained last, so objects autoreleased during the frame last until its end.
    PoolManager::getInstance()->getCurrentPool()->clear();
}

Mat4 Director::getProjection() const {
    const Size size = getWinSize();
    if (!_defaultCamera || !(size == _defaultCameraSize)) {
        Camera* camera = Camera::create();
        // create() returns an autoreleased camera, which the drain at the end of the frame would
        // otherwise destroy.
        camera->retain();
        if (_defaultCamera) _defaultCamera->release();
        _defaultCamera = camera;
        _defaultCameraSize = size;
    }
    return _defaultCamera->getViewProjectionMatrix();
}

void Director::drawScene() {
    if (!_openGLView || !_runningScene || !GL::isContextCurrent()) return;
    // The projection read on the next line is the one this call puts on the stack.
    resetMatrixStacks();
    _renderer->setProjection(getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION));
    _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
    _renderer->render();
}

// A repeated call finds no running scene and just asks the view to end again, which matters
// because popScene(), resetInstance() and the destructor all come here.
void Director::end() {
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    // A scene that is queued but not yet running is forgotten without exit or cleanup calls.
    _nextScene = nullptr;
    _scenesStack.clear();
    if (_openGLView) _openGLView->end();
}

}  // namespace engine
