/*
 * Creates event frames already handed to the autorelease pool.
 */
#include "engine/studio/Frame.h"

namespace engine::studio::timeline {

EventFrame* EventFrame::create() {
    auto* frame = new EventFrame();
    frame->autorelease();
    return frame;
}

}  // namespace engine::studio::timeline
