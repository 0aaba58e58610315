#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Touch;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The bit depths and sample count a windowed view asks of its GL context.
struct GLContextAttrs {
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
    int multisamplingCount;
};

// The view the director draws into: a frame (the window's client area in
// pixels) and a design resolution that scripts lay their scenes out in.
// This base class is headless; a windowed view derives from it.
class GLView : public Ref {
public:
    // A view with no window, `frameSize` pixels large; the design
    // resolution starts equal to the frame.
    static GLView* createHeadless(const Size& frameSize);

    // The attributes the next windowed view is made with (8/8/8/8, depth 24,
    // stencil 8, no multisampling until set).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual bool isOpenGLReady() { return true; }
    virtual void end() {}
    virtual void swapBuffers() {}
    // A frame starts cleared to `color`; a view with no window has nothing to clear.
    virtual void clearFrame(const Color4F& color) {}
    // The frame drawn so far as 8-bit RGBA rows, top row first; false for a
    // view with no window.
    virtual bool readFramePixels(std::vector<unsigned char>* rgba, int* width, int* height) { return false; }
    virtual void pollEvents() {}
    virtual bool windowShouldClose() { return false; }

    // How many screen pixels a frame pixel covers; a headless view has no screen.
    virtual void setFrameZoomFactor(float zoomFactor) {}
    virtual float getFrameZoomFactor() const { return 1.0f; }

    virtual const Size& getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height);
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // A frame point (pixels, origin top left) in design units, origin top left.
    Vec2 frameToDesign(const Vec2& framePoint) const;

    // Input from the window: touches by id at frame points. Each call sends
    // one touch event through the director's event dispatcher; an id is
    // known from its "begin" until its "end" or "cancel".
    void handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]);
    // The touches down now, by id.
    std::vector<Touch*> getAllTouches() const;

protected:
    GLView() = default;
    ~GLView() override;
    void handleTouches(int phase, int num, const intptr_t ids[], const float xs[], const float ys[]);

    std::map<intptr_t, Touch*> _activeTouches;
    void updateDesignResolutionSize();

    Size _frameSize;
    Size _designResolutionSize;
    Rect _viewPortRect;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    ResolutionPolicy _policy = ResolutionPolicy::UNKNOWN;
};

}  // namespace engine
