#pragma once

#include "engine/core/Layer.h"

namespace engine {
namespace extension {

class ScrollView;

// What a scroll view tells its delegate.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void forwardScroll(ScrollView* view) {}
    virtual void forwardZoom(ScrollView* view) {}
};

// A view onto a larger container that moves by its content offset. The
// delegate pointer does not hold the delegate. The view lets go of its user
// object before its own parts go, since scripts hang the view's delegate on it.
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    bool init() override { return initWithViewSize(Size(200, 200)); }

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    const Size& getViewSize() const { return _viewSize; }
    void setViewSize(const Size& size) { _viewSize = size; }
    Node* getContainer() const { return _container; }
    // Moves the container and tells the delegate it scrolled.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    void setZoomScale(float scale);
    float getZoomScale() const;

protected:
    // The container moved; the view has already told its delegate.
    virtual void contentOffsetChanged() {}

    Size _viewSize;
    Node* _container = nullptr;
    ScrollViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::BOTH;
};

}  // namespace extension
}  // namespace engine
