#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A layout whose inner container moves under the view: touches that drag on
// the view, or on a widget inside it, scroll the container within its bounds.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
    };
    using Callback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    bool init() override;

    virtual void addEventListener(const Callback& callback) { _scrollCallback = callback; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return _innerContainer; }
    Vec2 getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    // Children go into the inner container.
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layout::addChild;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    // The container moved by `delta`, kept within the bounds; reports it.
    void moveInnerContainer(const Vec2& delta);
    void sendScrollEvent(EventType type);
    virtual void handleTap(Widget* sender, TouchEventType type, Touch* touch);

private:
    Layout* _innerContainer = nullptr;
    Callback _scrollCallback;
    Direction _direction = Direction::VERTICAL;
    bool _dragging = false;
};

}  // namespace ui
}  // namespace engine
