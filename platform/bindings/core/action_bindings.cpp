/*
 * Declares the action classes scripts can use, from the common base down to concrete moves,
 * splines and curves. The base names form a chain that method lookup and type checks follow, so a
 * method is listed once, on the class that introduces it, and serves the classes below. Classes
 * with a plain creator bind it here as a function called on the class table.
 */
#include "engine/core/ActionBezier.h"
#include "engine/core/ActionCatmullRom.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// Where a setter such as setTag returns void in C++, the Lua call returns the action itself, so
// calls can be chained.
const Class action_class = declare<Action>("cc.Action", "cc.Ref", {
    method<&Action::clone>("clone"),
    method<&Action::isDone>("isDone"),
    method<&Action::getTarget>("getTarget"),
    method<&Action::getTag>("getTag"),
    method<&Action::setTag>("setTag"),
});
const Class finite_time_action_class = declare<FiniteTimeAction>("cc.FiniteTimeAction", "cc.Action", {
    method<&FiniteTimeAction::getDuration>("getDuration"),
    method<&FiniteTimeAction::setDuration>("setDuration"),
});
// An empty member list still matters: it registers the type and links it to its base, so inherited
// methods accept its objects.
const Class action_instant_class = declare<ActionInstant>("cc.ActionInstant", "cc.FiniteTimeAction", {});
const Class call_func_class = declare<CallFunc>("cc.CallFunc", "cc.ActionInstant", {
    method<&CallFunc::execute>("execute"),
});
const Class call_func_n_class = declare<CallFuncN>("cc.CallFuncN", "cc.CallFunc", {});

// The creators of sequences, spawns, splines and curves take lists: scripts
// reach them through the hand-written creators alone.
const Class action_interval_class = declare<ActionInterval>("cc.ActionInterval", "cc.FiniteTimeAction", {
    method<&ActionInterval::getElapsed>("getElapsed"),
});
const Class sequence_class = declare<Sequence>("cc.Sequence", "cc.ActionInterval", {});
const Class spawn_class = declare<Spawn>("cc.Spawn", "cc.ActionInterval", {});
// No defaults are given, so a call must pass exactly as many arguments as the C++ creator takes.
const Class repeat_class = declare<Repeat>("cc.Repeat", "cc.ActionInterval", {function<&Repeat::create>("create")});
const Class repeat_forever_class = declare<RepeatForever>("cc.RepeatForever", "cc.ActionInterval", {
    function<&RepeatForever::create>("create"),
});
const Class delay_time_class = declare<DelayTime>("cc.DelayTime", "cc.ActionInterval", {
    function<&DelayTime::create>("create"),
});
const Class move_by_class = declare<MoveBy>("cc.MoveBy", "cc.ActionInterval", {function<&MoveBy::create>("create")});
// The base is cc.MoveBy, so this class needs its own create; otherwise lookup would reach the
// inherited one and make a MoveBy.
const Class move_to_class = declare<MoveTo>("cc.MoveTo", "cc.MoveBy", {function<&MoveTo::create>("create")});
const Class cardinal_spline_to_class = declare<CardinalSplineTo>("cc.CardinalSplineTo", "cc.ActionInterval", {});
const Class cardinal_spline_by_class = declare<CardinalSplineBy>("cc.CardinalSplineBy", "cc.CardinalSplineTo", {});
const Class catmull_rom_to_class = declare<CatmullRomTo>("cc.CatmullRomTo", "cc.CardinalSplineTo", {});
// Derives from the By spline, not from cc.CatmullRomTo, so a type check for the latter refuses it.
const Class catmull_rom_by_class = declare<CatmullRomBy>("cc.CatmullRomBy", "cc.CardinalSplineBy", {});
const Class bezier_by_class = declare<BezierBy>("cc.BezierBy", "cc.ActionInterval", {});
const Class bezier_to_class = declare<BezierTo>("cc.BezierTo", "cc.BezierBy", {});

}  // namespace bindings::core
