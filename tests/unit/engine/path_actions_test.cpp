// Spline and Bézier moves: where they end, what their clones and reverses do,
// and that a spline passes its control points.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/ActionBezier.h"
#include "engine/core/ActionCatmullRom.h"
#include "engine/core/Node.h"

namespace {

using engine::ActionInterval;
using engine::Vec2;

// Builds a control-point array in list order. An empty list gives an array without points, which
// the last test uses as invalid input.
engine::PointArray* points(std::initializer_list<Vec2> list) {
    engine::PointArray* array = engine::PointArray::create(static_cast<ssize_t>(list.size()));
    for (const Vec2& p : list) array->addControlPoint(p);
    return array;
}

engine::PointArray* path() { return points({{0, 0}, {10, 20}, {40, 20}, {50, -10}}); }

// The first value is the end point, the other two are the control points: BezierBy started at
// (100, 50) ends at (130, 40).
const engine::BezierConfig kCurve{{30, -10}, {0, 40}, {30, 40}};

struct PathCase {
    const char* name;
    // A factory, so the action is created when its case runs and not when the table is built.
    std::function<ActionInterval*()> make;
    Vec2 end;   // from the start (100, 50)
    Vec2 back;  // where the reverse, run from the end, arrives
};

class PathActionsTest : public ::testing::Test {
protected:
    // No director loop runs here to drain the pool, so the objects the tests create are let go by
    // hand.
    void TearDown() override { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }

    // Runs the action to its end on the node and gives where it left the node.
    Vec2 run(ActionInterval* action) {
        action->startWithTarget(node);
        // The first step only starts the clock and its time is not counted. Without it, the
        // full-duration step below would be taken as the start and the node would not reach the
        // end.
        action->step(0.0f);
        action->step(action->getDuration());
        action->stop();
        return node->getPosition();
    }

    engine::Node* node = engine::Node::create();
};

void expect_at(const Vec2& actual, const Vec2& expected, const char* name, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << name << ": " << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << name << ": " << what;
}

TEST_F(PathActionsTest, EndsClonesAndReverses) {
    const Vec2 start(100, 50);
    // "To" actions read the path as absolute, so they end at its last point, (50, -10), and the
    // reversed splines end at its first, (0, 0). "By" actions add the path to the start: (100, 50)
    // + (50, -10) = (150, 40), and their reverses lead back to the start.
    const PathCase cases[] = {
        {"CardinalSplineTo", [] { return engine::CardinalSplineTo::create(2, path(), 0.2f); }, {50, -10}, {0, 0}},
        {"CatmullRomTo", [] { return engine::CatmullRomTo::create(2, path()); }, {50, -10}, {0, 0}},
        {"CardinalSplineBy", [] { return engine::CardinalSplineBy::create(2, path(), 0.2f); }, {150, 40}, start},
        {"CatmullRomBy", [] { return engine::CatmullRomBy::create(2, path()); }, {150, 40}, start},
        {"BezierBy", [] { return engine::BezierBy::create(1, kCurve); }, {130, 40}, start},
        {"BezierTo", [] { return engine::BezierTo::create(1, kCurve); }, {30, -10}, start},
    };
    for (const PathCase& c : cases) {
        ActionInterval* action = c.make();
        ASSERT_NE(action, nullptr) << c.name;
        node->setPosition(start);
        expect_at(run(action), c.end, c.name, "the action");
        // The reverse is made after the run and starts where the node was left. For BezierTo this
        // matters: its configuration doesn't contain the start, so the way back to (100, 50) can
        // be known only from having run.
        expect_at(run(action->reverse()), c.back, c.name, "its reverse");
        // Relative moves depend on where the node stands, so it goes back to the start before the
        // clone runs.
        node->setPosition(start);
        expect_at(run(action->clone()), c.end, c.name, "its clone");
    }
}

TEST_F(PathActionsTest, ASplinePassesEachPointInItsShareOfTheDuration) {
    // Four points make three segments, so a duration of 3 gives each segment one second: (10, 20)
    // is reached after the first and (40, 20) after the second.
    engine::CatmullRomTo* action = engine::CatmullRomTo::create(3, path());
    action->startWithTarget(node);
    action->step(0.0f);
    const Vec2 expected[] = {{10, 20}, {40, 20}};
    for (const Vec2& point : expected) {
        action->step(1.0f);
        expect_at(node->getPosition(), point, "CatmullRomTo", "a control point");
    }
}

TEST_F(PathActionsTest, ASplineNeedsPoints) {
    EXPECT_EQ(engine::CardinalSplineTo::create(1, nullptr, 0), nullptr);
    EXPECT_EQ(engine::CatmullRomBy::create(1, points({})), nullptr);
}

}  // namespace
