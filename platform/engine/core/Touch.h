#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger (or the mouse button) on the view. Points "in view" are in
// design units with the origin at the top left; the others are in GL
// coordinates (origin at the bottom left).
class Touch : public Ref {
public:
    static Touch* create();
    bool init() { return true; }

    // The first call fixes the start point; later calls move the touch.
    void setTouchInfo(int id, float x, float y);

    int getID() const { return _id; }
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _previousPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    int _id = 0;
    bool _started = false;
    Vec2 _point;
    Vec2 _previousPoint;
    Vec2 _startPoint;
};

}  // namespace engine
