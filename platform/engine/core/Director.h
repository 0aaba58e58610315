#pragma once

#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "engine/math/Mat4.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class Console;
class EventDispatcher;
class GLView;
class Camera;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

// Runs the scenes and the frame loop. Headless until a view is set: a
// frame is one call of mainLoop().
class Director {
public:
    static Director* getInstance();
    // Tests only: ends the scenes and starts a fresh director on next use.
    static void resetInstance();

    virtual ~Director();

    // The running scene changes at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // The debug console, made on first use; it listens only when asked to.
    Console* getConsole();
    // The one texture cache, made on first use: textures of files and of
    // images named by the caller, released with the Director.
    TextureCache* getTextureCache();
    Renderer* getRenderer() const { return _renderer; }
    // The projection the scene is drawn with: the default camera's view and
    // projection for the design size, remade when the size changes.
    Mat4 getProjection() const;

    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double interval) { _animationInterval = interval; }

    GLView* getOpenGLView() const { return _openGLView; }
    void setOpenGLView(GLView* view);
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // A point in view coordinates (design units, origin top left) in GL
    // coordinates (origin bottom left).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // While the animation is stopped a frame does nothing at all.
    void stopAnimation() { _invalid = true; }
    void startAnimation() { _invalid = false; }
    bool isAnimationStopped() const { return _invalid; }

    // One frame: switch scenes, clear the view to the clear colour, advance
    // the scheduler by `dt` seconds (the action manager first, then the other
    // entries, then the functions queued for the main thread), draw the
    // running scene while the view's GL context is current (visit, render),
    // run the end-of-frame work, swap the view's buffers, drain the
    // autorelease pool.
    void mainLoop(float dt);
    // One frame of one animation interval.
    void mainLoop() { mainLoop(static_cast<float>(_animationInterval)); }
    unsigned int getTotalFrames() const { return _totalFrames; }
    // Main thread only: runs once, after the current frame is drawn and
    // before it is shown (the next frame's, when no frame is running).
    void addEndOfFrameWork(std::function<void()> work) { _endOfFrameWork.push_back(std::move(work)); }
    float getDeltaTime() const { return _deltaTime; }

    // Ends the running scenes (exit and cleanup) and forgets them, and asks
    // the view to end, which ends a windowed main loop.
    void end();

    // The colour a windowed view clears each frame to before drawing.
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    const Color4F& getClearColor() const { return _clearColor; }

    // The matrix stacks, each holding the identity at start. A pop never
    // empties a stack, and a type outside the enumeration names no stack.
    void pushMatrix(MATRIX_STACK_TYPE type);
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix);
    // The top of the stack; the identity for a type that names none.
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;
    // Each drawn frame starts from an identity model-view and texture matrix
    // and the view's projection.
    void resetMatrixStacks();

private:
    Director();
    void setNextScene();
    void drawScene();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    Console* _console = nullptr;
    TextureCache* _textureCache = nullptr;
    Renderer* _renderer;
    mutable Camera* _defaultCamera = nullptr;
    mutable Size _defaultCameraSize;
    GLView* _openGLView = nullptr;
    Vector<Scene*> _scenesStack;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;
    double _animationInterval = 1.0 / 60;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool _invalid = false;
    unsigned int _totalFrames = 0;
    std::vector<std::function<void()>> _endOfFrameWork;
    float _deltaTime = 0.0f;
    std::vector<Mat4> _matrixStacks[3] = {{Mat4()}, {Mat4()}, {Mat4()}};

    std::vector<Mat4>* matrixStack(MATRIX_STACK_TYPE type);
};

}  // namespace engine
