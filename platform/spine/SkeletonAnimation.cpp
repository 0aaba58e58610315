/*
 * Connects named animations and listeners to the track state. Names are looked up in the loaded
 * skeleton data, and the tracks then work with pointers to its animations. Each update first
 * collects all the notifications and then calls the listeners one by one, so no listener runs
 * while the tracks are being advanced.
 */
#include "spine/SkeletonAnimation.h"

#include "engine/base/Log.h"

namespace spine {

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonDataFile, std::unique_ptr<Atlas> atlas,
                                         float scale) {
    if (!SkeletonRenderer::initWithJsonFile(skeletonDataFile, std::move(atlas), scale)) return false;
    // Scheduled only after a successful load, so a failed init leaves no updates running.
    scheduleUpdate();
    return true;
}

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    // Missing skeleton data takes the same path as an unknown name: a log line and null.
    const Animation* animation = getSkeletonData() ? getSkeletonData()->findAnimation(name) : nullptr;
    if (!animation) engine::log("The skeleton has no animation %s", name.c_str());
    return animation;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const Animation* animation = findAnimation(name);
    // An unknown name leaves the track untouched, so what was playing goes on; callers must check
    // for null before using the entry.
    return animation ? _state.setAnimation(trackIndex, animation, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const Animation* animation = findAnimation(name);
    return animation ? _state.addAnimation(trackIndex, animation, loop, delay) : nullptr;
}

void SkeletonAnimation::update(float dt) {
    std::vector<Notification> notifications = _state.update(dt);
    // A listener may let go of the node; it stays until the listeners are done.
    retain();
    // A listener may set a new animation here: the replaced entry moves to the state's leaving
    // list instead of being freed, so later notifications in this list still point to live
    // entries.
    for (Notification& notification : notifications) notify(notification);
    release();
}

void SkeletonAnimation::notify(Notification& notification) {
    // A copy: the listener may replace itself while it runs.
    switch (notification.type) {
    case EventType::Start:
        if (StartListener listener = _startListener) listener(notification.entry);
        break;
    case EventType::Interrupt:
        if (InterruptListener listener = _interruptListener) listener(notification.entry);
        break;
    case EventType::End:
        if (EndListener listener = _endListener) listener(notification.entry);
        break;
    case EventType::Complete:
        if (CompleteListener listener = _completeListener) listener(notification.entry);
        break;
    case EventType::Dispose:
        if (DisposeListener listener = _disposeListener) listener(notification.entry);
        break;
    case EventType::Event:
        // The event pointer refers into the local notification list, so it is valid only during
        // the call.
        if (EventListener listener = _eventListener) listener(notification.entry, &notification.event);
        break;
    }
}

}  // namespace spine
