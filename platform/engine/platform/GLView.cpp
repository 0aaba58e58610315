/*
 * Maps between the window's frame and the game's design resolution, and turns raw touch input into
 * engine events. The frame size, design size and policy feed updateDesignResolutionSize, which
 * derives the scales and the viewport; visible area and touch positions are computed from those,
 * so a change to an input must be followed by that update. Touches are tracked by id from begin to
 * end or cancel, and the view owns them for that time.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
GLContextAttrs& context_attrs() {
    static GLContextAttrs attrs = {8, 8, 8, 8, 24, 8, 0};
    return attrs;
}
}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { context_attrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return context_attrs(); }

GLView* GLView::createHeadless(const Size& frameSize) {
    GLView* view = new GLView();
    view->_frameSize = frameSize;
    // Design and frame start out equal, so the viewport covers the whole frame without an update.
    view->_designResolutionSize = frameSize;
    view->_viewPortRect = Rect(Vec2::ZERO, frameSize);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize.setSize(width, height);
    // A view with no design resolution yet takes the frame's size as its design.
    if (_designResolutionSize.width == 0.0f || _designResolutionSize.height == 0.0f)
        _designResolutionSize = _frameSize;
    updateDesignResolutionSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A zero size is ignored as a whole: the policy stays as it was too.
    if (width == 0.0f || height == 0.0f) return;
    _designResolutionSize.setSize(width, height);
    _policy = policy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    // Keeps the previous scales and viewport rather than dividing by zero, for example before a
    // frame size is known.
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f || _designResolutionSize.width <= 0.0f ||
        _designResolutionSize.height <= 0.0f)
        return;
    _scaleX = _frameSize.width / _designResolutionSize.width;
    _scaleY = _frameSize.height / _designResolutionSize.height;
    // Take a 1280x720 frame and a 960x640 design: the scales start as 1.333 and 1.125. NO_BORDER
    // takes 1.333 and the view, 853 high, overflows the frame; SHOW_ALL takes 1.125 and the view,
    // 1080 wide, leaves 100 free on either side. EXACT_FIT keeps both scales and stretches.
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            // This overwrites the requested width: 1280 / 1.125 = 1137.8 becomes 1138. Rounding up
            // keeps the view from falling short of the frame.
            _designResolutionSize.width = std::ceil(_frameSize.width / _scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            _designResolutionSize.height = std::ceil(_frameSize.height / _scaleY);
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    const float viewWidth = _designResolutionSize.width * _scaleX;
    const float viewHeight = _designResolutionSize.height * _scaleY;
    // Centres the view; the origin is negative where the view is larger than the frame, as with
    // NO_BORDER.
    _viewPortRect.setRect((_frameSize.width - viewWidth) / 2, (_frameSize.height - viewHeight) / 2, viewWidth,
                          viewHeight);
}

Size GLView::getVisibleSize() const {
    // Only NO_BORDER crops the design. In the 1280x720 example 960x540 of 960x640 is visible, and
    // getVisibleOrigin gives y = (640 - 540) / 2 = 50.
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Vec2((_designResolutionSize.width - _frameSize.width / _scaleX) / 2,
                    (_designResolutionSize.height - _frameSize.height / _scaleY) / 2);
    return Vec2::ZERO;
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    // The inverse of the viewport mapping. With SHOW_ALL in the same example, x = 640 gives (640 -
    // 100) / 1.125 = 480, the design's middle, and a point in the left bar comes out negative.
    return Vec2((p.x - _viewPortRect.origin.x) / _scaleX, (p.y - _viewPortRect.origin.y) / _scaleY);
}

// The pointers are borrowed: the view drops its reference once a touch has ended.
std::vector<Touch*> GLView::getAllTouches() const {
    std::vector<Touch*> touches;
    for (const auto& entry : _activeTouches) touches.push_back(entry.second);
    return touches;
}

GLView::~GLView() {
    // Gives up the references to touches that are still down.
    for (auto& entry : _activeTouches) entry.second->release();
}

void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(static_cast<int>(EventTouch::EventCode::BEGAN), num, ids, xs, ys);
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(static_cast<int>(EventTouch::EventCode::MOVED), num, ids, xs, ys);
}

void GLView::handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(static_cast<int>(EventTouch::EventCode::ENDED), num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(static_cast<int>(EventTouch::EventCode::CANCELLED), num, ids, xs, ys);
}

void GLView::handleTouches(int phase, int num, const intptr_t ids[], const float xs[], const float ys[]) {
    const auto code = static_cast<EventTouch::EventCode>(phase);
    std::vector<Touch*> touches;
    std::vector<intptr_t> keys;
    for (int i = 0; i < num; ++i) {
        auto it = _activeTouches.find(ids[i]);
        if (code == EventTouch::EventCode::BEGAN) {
            if (it != _activeTouches.end()) continue;  // already down
            // The reference from new belongs to _activeTouches until the touch ends or is
            // cancelled.
            Touch* touch = new Touch();
            it = _activeTouches.emplace(ids[i], touch).first;
        } else if (it == _activeTouches.end()) {
            continue;  // never began
        }
        const Vec2 point = frameToDesign(Vec2(xs[i], ys[i]));
        it->second->setTouchInfo(static_cast<int>(ids[i]), point.x, point.y);
        touches.push_back(it->second);
        keys.push_back(ids[i]);
    }
    // When none of the ids was accepted, no event is sent.
    if (touches.empty()) return;

    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);

    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Done after the dispatch, so listeners still find the ending touches in
            // getAllTouches. Erasing by id avoids holding iterators across callbacks that might
            // change the container.
            _activeTouches.erase(keys[i]);
            touches[i]->release();
        }
}

}  // namespace engine
