/*
 * Turns touches on a node's box into touch phases and clicks. Enabling touch registers a listener
 * whose handlers see a touch begin, move, and then end or be cancelled. For a claimed touch, each
 * handler sets the highlight, passes the phase up through the parent widgets, and only then runs
 * the widget's own callback. Focus is separate from touch and lives in one pointer shared by all
 * widgets.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventFocus.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {
namespace ui {

Widget* Widget::_focusedWidget = nullptr;

Widget* Widget::create() { return createAutoreleased<Widget>(); }

// The shared focus pointer must not outlive the widget, and the listener's lambdas capture a raw
// this, so both are dropped here. No focus event is sent.
Widget::~Widget() {
    if (_focusedWidget == this) _focusedWidget = nullptr;
    setTouchEnabled(false);
    if (_layoutParameter) _layoutParameter->release();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    // This reference keeps the listener valid for later swallow changes and for its removal, which
    // comes before the release.
    _touchListener->retain();
    _touchListener->setSwallowTouches(_swallowTouches);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

void Widget::requestFocus() {
    if (_focusedWidget == this) return;
    Widget* lost = _focusedWidget;
    // Set before the dispatch, so a focus listener that asks for the current widget gets the new
    // one.
    _focusedWidget = this;
    EventFocus event(lost, this);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    // Retaining first keeps the object alive when the same parameter is set again.
    if (parameter) parameter->retain();
    if (_layoutParameter) _layoutParameter->release();
    _layoutParameter = parameter;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The climb ends at the first parent that is not a Widget, even if a widget sits above it.
    if (auto* parent = dynamic_cast<Widget*>(_parent)) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::sendTouchEvent(TouchEventType type) { callHeld(_touchCallback, this, type); }

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Returning false leaves the touch unclaimed, so this listener gets none of its later phases.
    if (!_enabled || !isVisible() || !hitTest(touch->getLocation())) return false;
    _highlighted = true;
    interceptTouchEvent(TouchEventType::BEGAN, this, touch);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _highlighted = hitTest(touch->getLocation());
    interceptTouchEvent(TouchEventType::MOVED, this, touch);
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    // Measured before the parents hear of the end, so a parent that moves the widget in response
    // cannot change whether this was a click.
    const bool inside = hitTest(touch->getLocation());
    _highlighted = false;
    interceptTouchEvent(TouchEventType::ENDED, this, touch);
    // The click callback runs before the ENDED one and may drop the last other reference, while
    // the second call still needs the widget.
    retain();
    if (inside) {
        releaseUpEvent();
        sendTouchEvent(TouchEventType::ENDED);
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    _highlighted = false;
    interceptTouchEvent(TouchEventType::CANCELED, this, touch);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::releaseUpEvent() { callHeld(_clickCallback, this); }

}  // namespace ui
}  // namespace engine
