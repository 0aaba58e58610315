#pragma once

namespace spine {
class SkeletonAnimation;
class TrackEntry;
struct Event;
}  // namespace spine

// Calls the handler with the event's one table {type, trackIndex, animation,
// loopCount[, eventData]}; `event` is null for the types without one (0 to 4).
// The handler's result, 0 when there is no node, handler or Lua state.
int dispatch_spine_event(spine::SkeletonAnimation* node, int handler, int type, spine::TrackEntry* entry,
                         spine::Event* event);
