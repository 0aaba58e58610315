#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

namespace engine {

GLView* GLView::createHeadless(const Size& frameSize) {
    GLView* view = new GLView();
    view->_frameSize = frameSize;
    view->_designResolutionSize = frameSize;
    view->_viewPortRect = Rect(Vec2::ZERO, frameSize);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize.setSize(width, height);
    if (_designResolutionSize.width == 0.0f || _designResolutionSize.height == 0.0f)
        _designResolutionSize = _frameSize;
    updateDesignResolutionSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width == 0.0f || height == 0.0f) return;
    _designResolutionSize.setSize(width, height);
    _policy = policy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f || _designResolutionSize.width <= 0.0f ||
        _designResolutionSize.height <= 0.0f)
        return;
    _scaleX = _frameSize.width / _designResolutionSize.width;
    _scaleY = _frameSize.height / _designResolutionSize.height;
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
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
    _viewPortRect.setRect((_frameSize.width - viewWidth) / 2, (_frameSize.height - viewHeight) / 2, viewWidth,
                          viewHeight);
}

Size GLView::getVisibleSize() const {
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
    return Vec2((p.x - _viewPortRect.origin.x) / _scaleX, (p.y - _viewPortRect.origin.y) / _scaleY);
}

}  // namespace engine
