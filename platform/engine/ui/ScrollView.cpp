/*
 * Scrolls by moving an inner container that holds the children, so the container's position is the
 * whole scroll state. Vertically it runs from view height minus container height, the top, up to
 * 0, the bottom. Touches enter through interceptTouchEvent, which either drags the container or
 * passes them to handleTap for subclasses.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/core/Touch.h"

namespace engine {
namespace ui {

namespace {
// How far (GL units) a touch moves before it drags rather than taps.
constexpr float kDragThreshold = 5.0f;
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    _innerContainer = Layout::create();
    _innerContainer->setAnchorPoint(Vec2::ZERO);
    // The base class call puts the container into the view itself; the addChild of this class
    // would add it to itself.
    Layout::addChild(_innerContainer, 0, INVALID_TAG);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    // Goes first because fitting the container reads the new view size.
    Layout::setContentSize(size);
    // The size may be set before init has made the container.
    if (_innerContainer) setInnerContainerSize(_innerContainer->getContentSize());
}

// The container is at least as large as the view; its top starts at the view's top.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size fitted(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _innerContainer->setContentSize(fitted);
    // Any resize returns the view to the top, without an event.
    jumpToTop();
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

void ScrollView::jumpToTop() {
    // A view 100 high with a container of 300 gives y = -200.
    _innerContainer->setPosition(0.0f, _contentSize.height - _innerContainer->getContentSize().height);
}

// Sends both events even when the view is already at the bottom, and leaves x alone.
void ScrollView::jumpToBottom() {
    const Vec2 before = _innerContainer->getPosition();
    _innerContainer->setPosition(before.x, 0.0f);
    sendScrollEvent(EventType::SCROLLING);
    sendScrollEvent(EventType::SCROLL_TO_BOTTOM);
}

void ScrollView::addChild(Node* child, int localZOrder) { _innerContainer->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

// The container is never smaller than the view, so both minimums are at most 0, as clamp requires.
// With a minimum of -200, moving from -190 by -30 stops at -200 and sends SCROLLING, then
// SCROLL_TO_TOP.
void ScrollView::moveInnerContainer(const Vec2& delta) {
    const Size inner = _innerContainer->getContentSize();
    const float minX = _contentSize.width - inner.width;
    const float minY = _contentSize.height - inner.height;
    const Vec2 before = _innerContainer->getPosition();
    Vec2 after = before;
    if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH)
        after.x = std::clamp(before.x + delta.x, minX, 0.0f);
    if (_direction == Direction::VERTICAL || _direction == Direction::BOTH)
        after.y = std::clamp(before.y + delta.y, minY, 0.0f);
    // Pulling against an edge already reached sends nothing.
    if (after.x == before.x && after.y == before.y) return;
    _innerContainer->setPosition(after);
    sendScrollEvent(EventType::SCROLLING);
    // Clamping returns the bound itself, so exact comparison finds the edge, and an edge event is
    // sent on arrival only.
    if (after.y != before.y && after.y == minY) sendScrollEvent(EventType::SCROLL_TO_TOP);
    if (after.y != before.y && after.y == 0.0f) sendScrollEvent(EventType::SCROLL_TO_BOTTOM);
    if (after.x != before.x && after.x == 0.0f) sendScrollEvent(EventType::SCROLL_TO_LEFT);
    if (after.x != before.x && after.x == minX) sendScrollEvent(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::sendScrollEvent(EventType type) { callHeld(_scrollCallback, this, type); }

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Listeners called below may release the view.
    retain();
    switch (type) {
        case TouchEventType::BEGAN:
            // Reset here and not at the end of a touch, so the end of a drag is still known as one
            // and does not reach handleTap.
            _dragging = false;
            break;
        case TouchEventType::MOVED:
            // Measured from where the touch started; once past the threshold it stays a drag, even
            // if the finger returns.
            if (!_dragging && touch->getLocation().distance(touch->getStartLocation()) > kDragThreshold)
                _dragging = true;
            if (_dragging) moveInnerContainer(touch->getDelta());
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            break;
    }
    if (!_dragging) handleTap(sender, type, touch);
    release();
}

// A plain scroll view has no use for taps.
void ScrollView::handleTap(Widget*, TouchEventType, Touch*) {}

}  // namespace ui
}  // namespace engine
