/*
 * Builds the flip action and gives grid actions their reversed form by wrapping a copy.
 */
#include "engine/core/GridAction.h"

#include "engine/core/ReverseTime.h"

namespace engine {

// clone() is virtual, so the wrapper gets the concrete action's copy and this action stays
// untouched.
ActionInterval* GridAction::reverse() const { return ReverseTime::create(clone()); }

FlipX3D* FlipX3D::create(float duration) {
    auto* action = new FlipX3D();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

FlipX3D* FlipX3D::clone() const { return create(_duration); }

}  // namespace engine
