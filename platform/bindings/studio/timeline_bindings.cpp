/*
 * Builds the script tables for timeline frames, the timeline action and its cache. EventFrame
 * names Frame as its base, so getFrameIndex is bound once, on the base table.
 */
#include "engine/studio/ActionTimeline.h"
#include "engine/studio/Frame.h"
#include "platform/bindings/studio/studio_classes.h"

namespace bindings::studio {

using namespace engine::studio::timeline;

const Class frame_class = declare<Frame>("ccs.Frame", "cc.Ref", {
    method<&Frame::getFrameIndex>("getFrameIndex"),
});
const Class event_frame_class = declare<EventFrame>("ccs.EventFrame", "ccs.Frame", {
    method<&EventFrame::getEvent>("getEvent"),
});
// The cast picks the overload taking an int and a bool, and defaults(true) supplies the bool:
// gotoFrameAndPlay(30) from a script runs as gotoFrameAndPlay(30, true).
const Class action_timeline_class = declare<ActionTimeline>("ccs.ActionTimeline", "cc.Action", {
    function<overload<ActionTimeline* (*)()>(&ActionTimeline::create)>("create"),
    method<overload<void (ActionTimeline::*)(int, bool)>(&ActionTimeline::gotoFrameAndPlay)>(
        "gotoFrameAndPlay", defaults(true)),
    method<&ActionTimeline::addAnimationInfo>("addAnimationInfo"),
    method<&ActionTimeline::getAnimationInfo>("getAnimationInfo"),
});
const Class action_timeline_cache_class = declare<ActionTimelineCache>("ccs.ActionTimelineCache", "", {});

}  // namespace bindings::studio
