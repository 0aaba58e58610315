/*
 * Creates camera actions of duration 0 and copies their duration and vectors by hand, so a field
 * added to the class must be added to clone() too.
 */
#include "engine/core/ActionCamera.h"

#include "engine/core/ReverseTime.h"

namespace engine {

ActionCamera* ActionCamera::create() {
    auto* action = new ActionCamera();
    action->initWithDuration(0);
    action->autorelease();
    return action;
}

ActionCamera* ActionCamera::clone() const {
    ActionCamera* action = create();
    action->_duration = _duration;
    action->_eye = _eye;
    action->_center = _center;
    action->_up = _up;
    return action;
}

ActionInterval* ActionCamera::reverse() const { return ReverseTime::create(clone()); }

}  // namespace engine
