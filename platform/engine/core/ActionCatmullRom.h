#pragma once

#include "engine/core/Action.h"
#include "engine/core/PointArray.h"
#include "engine/math/Vec2.h"

namespace engine {

// The point at t (0 to 1) of the cardinal spline segment from p1 to p2, whose
// neighbours p0 and p3 shape its tangents; tension 0 is the Catmull-Rom curve
// of halved tangents, 1 a straight segment.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

// Moves the target through every control point in equal shares of the
// duration, along a cardinal spline; it ends on the last point.
class CardinalSplineTo : public ActionInterval {
public:
    // Null without points.
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;
    bool initWithDuration(float duration, PointArray* points, float tension);

    PointArray* getPoints() const { return _points; }
    void update(float time) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;

protected:
    // Places the target at a point of the spline.
    virtual void updatePosition(const Vec2& point);

    PointArray* _points = nullptr;
    float _tension = 0.0f;
    float _deltaT = 1.0f;  // the share of the duration between two points
};

// The same path, taken relative to where the target starts.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;
    // Back from the last point to the first, relative to where it starts.
    CardinalSplineBy* reverse() const override;

protected:
    void updatePosition(const Vec2& point) override;

    Vec2 _start;
};

// Cardinal splines of tension 0.5.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

}  // namespace engine
