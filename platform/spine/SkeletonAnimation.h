#pragma once

#include <functional>
#include <string>

#include "spine/AnimationState.h"
#include "spine/SkeletonRenderer.h"

namespace spine {

// A skeleton renderer driven by animation tracks. Its update (every frame
// while it is running) advances the tracks and calls the listeners, and only
// its update does.
class SkeletonAnimation : public SkeletonRenderer {
public:
    using StartListener = std::function<void(TrackEntry*)>;
    using InterruptListener = std::function<void(TrackEntry*)>;
    using EndListener = std::function<void(TrackEntry*)>;
    using CompleteListener = std::function<void(TrackEntry*)>;
    using DisposeListener = std::function<void(TrackEntry*)>;
    using EventListener = std::function<void(TrackEntry*, Event*)>;

    // Also starts the updates.
    bool initWithJsonFile(const std::string& skeletonDataFile, std::unique_ptr<Atlas> atlas, float scale);

    // Null (and a log line) for an animation the skeleton lacks.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);

    void setStartListener(const StartListener& listener) { _startListener = listener; }
    void setInterruptListener(const InterruptListener& listener) { _interruptListener = listener; }
    void setEndListener(const EndListener& listener) { _endListener = listener; }
    void setCompleteListener(const CompleteListener& listener) { _completeListener = listener; }
    void setDisposeListener(const DisposeListener& listener) { _disposeListener = listener; }
    void setEventListener(const EventListener& listener) { _eventListener = listener; }

    void update(float dt) override;

private:
    const Animation* findAnimation(const std::string& name) const;
    void notify(Notification& notification);

    AnimationState _state;
    StartListener _startListener;
    InterruptListener _interruptListener;
    EndListener _endListener;
    CompleteListener _completeListener;
    DisposeListener _disposeListener;
    EventListener _eventListener;
};

}  // namespace spine
