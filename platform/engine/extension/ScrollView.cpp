/*
 * Scrolls by moving a container node: the offset is the container's position and the zoom its
 * scale, with no separate copies to keep in step. Both setters apply the change before calling the
 * delegate.
 */
#include "engine/extension/ScrollView.h"

namespace engine {
namespace extension {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() { setUserObject(nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    _viewSize = viewSize;
    setContentSize(viewSize);
    _container = container ? container : Layer::create();
    // With the anchor at the corner, position zero puts the container's lower left corner at the
    // view's.
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2::ZERO);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
    return true;
}

void ScrollView::setContentOffset(const Vec2& offset) {
    _container->setPosition(offset);
    // The delegate may release the view, which must last until contentOffsetChanged has run.
    retain();
    if (_delegate) _delegate->forwardScroll(this);
    contentOffsetChanged();
    release();
}

Vec2 ScrollView::getContentOffset() const { return _container->getPosition(); }

void ScrollView::setZoomScale(float scale) {
    _container->setScale(scale);
    retain();
    if (_delegate) _delegate->forwardZoom(this);
    release();
}

float ScrollView::getZoomScale() const { return _container->getScale(); }

}  // namespace extension
}  // namespace engine
