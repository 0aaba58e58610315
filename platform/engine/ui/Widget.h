#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;
class Event;

namespace ui {

class LayoutParameter;

// The base of every UI widget. A touch-enabled widget has its own one-by-one
// touch listener that claims touches beginning inside the box the script
// sized (its content size); a touch that also ends inside is a click. The
// widget under a touch tells its parent widgets of each phase, so a
// scrolling parent sees the drags that begin on its items.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    ~Widget() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    bool isHighlighted() const { return _highlighted; }

    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }

    // Whether the point (GL coordinates) lies in the widget's box.
    bool hitTest(const Vec2& worldPoint) const;

    // Focus: at most one widget has it; a change is sent to the focus
    // listeners as an EventFocus (the widget losing it, the widget getting it).
    void setFocusEnabled(bool enabled) { _focusEnabled = enabled; }
    bool isFocusEnabled() const { return _focusEnabled; }
    void requestFocus();
    bool isFocused() const { return _focusedWidget == this; }
    static Widget* getCurrentFocusedWidget() { return _focusedWidget; }

    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter; }

    // A touch phase of this widget or of a widget inside it, before the
    // sender handles it; a plain widget hands it to its parent widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    // A touch that began and ended inside: subclasses act on it, then the
    // click callback runs.
    virtual void releaseUpEvent();
    void sendTouchEvent(TouchEventType type);
    // Runs one of the widget's callbacks, which may drop the last other
    // reference to the widget.
    template <class Callback, class... Args>
    void callHeld(const Callback& callback, Args... args) {
        retain();
        if (callback) callback(args...);
        release();
    }

private:
    static Widget* _focusedWidget;

    EventListenerTouchOneByOne* _touchListener = nullptr;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    LayoutParameter* _layoutParameter = nullptr;
    bool _enabled = true;
    bool _swallowTouches = true;
    bool _highlighted = false;
    bool _focusEnabled = false;
};

}  // namespace ui
}  // namespace engine
