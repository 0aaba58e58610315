/*
 * Declares camera, grid and time-reversing actions on top of cc.ActionInterval. Each can be
 * created from scripts except the grid base, which has no members of its own.
 */
#include "engine/core/ActionCamera.h"
#include "engine/core/GridAction.h"
#include "engine/core/OrbitCamera.h"
#include "engine/core/ReverseTime.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class action_camera_class = declare<ActionCamera>("cc.ActionCamera", "cc.ActionInterval", {
    function<&ActionCamera::create>("create"),
    method<&ActionCamera::setEye>("setEye"),
    method<&ActionCamera::getEye>("getEye"),
    method<&ActionCamera::setCenter>("setCenter"),
    method<&ActionCamera::getCenter>("getCenter"),
});

// Eye and center accessors come from cc.ActionCamera through the base name; only the creator is
// replaced.
const Class orbit_camera_class = declare<OrbitCamera>("cc.OrbitCamera", "cc.ActionCamera", {
    function<&OrbitCamera::create>("create"),
});

// Links cc.FlipX3D to the interval methods, so it is declared although it adds none.
const Class grid_action_class = declare<GridAction>("cc.GridAction", "cc.ActionInterval", {});

const Class flip_x3d_class = declare<FlipX3D>("cc.FlipX3D", "cc.GridAction", {
    function<&FlipX3D::create>("create"),
});

const Class reverse_time_class = declare<ReverseTime>("cc.ReverseTime", "cc.ActionInterval", {
    function<&ReverseTime::create>("create"),
});

}  // namespace bindings::core
