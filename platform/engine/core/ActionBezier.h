#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// A cubic Bézier curve from the target's start: two control points and the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// The cubic Bézier polynomial of one coordinate at t (0 to 1).
float bezierAt(float start, float control1, float control2, float end, float t);

// Moves the target along a curve whose points are relative to its start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    BezierBy* clone() const override;
    // Back from the end to the start, through the control points in turn.
    BezierBy* reverse() const override;

protected:
    BezierConfig _config;
    Vec2 _start;
};

// Moves the target along a curve of absolute points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    // Back to where this one started, through the control points in turn.
    BezierTo* reverse() const override;

private:
    BezierConfig _toConfig;
};

}  // namespace engine
