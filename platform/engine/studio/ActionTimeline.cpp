/*
 * Advances a timeline in whole frames and builds timelines from studio files. step() adds the
 * elapsed time to _sinceFrame and moves one frame per full interval, passing the event frames of
 * each frame it lands on to the callback, so a long step still visits the frames in between.
 * gotoFrameAndPlay() sets the state that step() works from. The cache keeps parsed data per file,
 * and createAction() builds a new timeline with its own event frames from it.
 */
#include "engine/studio/ActionTimeline.h"

#include "engine/platform/FileUtils.h"

namespace engine::studio::timeline {

ActionTimeline* ActionTimeline::create() { return create(0); }

ActionTimeline* ActionTimeline::create(int endFrame) {
    auto* timeline = new ActionTimeline();
    timeline->setDuration(endFrame);
    timeline->autorelease();
    return timeline;
}

// The play position, the playing state and the frame-event callback are not copied: the clone
// stands still until it is played and reports nothing until it gets a callback.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create(_endFrame);
    copy->_startFrame = _startFrame;
    copy->_loop = _loop;
    copy->_frameInterval = _frameInterval;
    copy->_eventFrames = _eventFrames;
    copy->_animationInfos = _animationInfos;
    return copy;
}

void ActionTimeline::setFrameRate(float frameRate) {
    if (frameRate > 0.0f) _frameInterval = 1.0f / frameRate;
}

void ActionTimeline::addEventFrame(EventFrame* frame) {
    if (frame) _eventFrames.pushBack(frame);
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    const auto found = _animationInfos.find(name);
    return found == _animationInfos.end() ? AnimationInfo() : found->second;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    // Clamped into the timeline: with end frame 60, -5 starts at 0 and 80 starts at 60.
    _startFrame = startIndex < 0 ? 0 : (startIndex > _endFrame ? _endFrame : startIndex);
    _currentFrame = _startFrame;
    _sinceFrame = 0.0f;
    _loop = loop;
    _playing = true;
    // The start frame's events wait for the next step(), so this call runs no callback itself.
    _startPending = true;
}

void ActionTimeline::emitFrameEvents(int frameIndex) {
    if (!_frameEventCallback) return;
    // The frames of this index as they are now: the callback may change them.
    const Vector<EventFrame*> frames = _eventFrames;
    for (EventFrame* frame : frames) {
        if (static_cast<int>(frame->getFrameIndex()) != frameIndex) continue;
        // The copy keeps the function alive while it runs, even if it sets another one; the next
        // event frame then goes to the new one.
        if (FrameEventCallback callback = _frameEventCallback) callback(frame);
    }
}

void ActionTimeline::step(float dt) {
    if (!_playing) return;
    // A callback may stop the action and let go of it.
    retain();
    if (_startPending) {
        _startPending = false;
        emitFrameEvents(_currentFrame);
    }
    _sinceFrame += dt;
    // The remainder carries over: at 1/60 s a frame, a step of 0.04 s from zero moves 2 frames and
    // keeps about 0.007 s. _playing is tested each round because a callback may pause the
    // timeline.
    while (_playing && _sinceFrame >= _frameInterval) {
        _sinceFrame -= _frameInterval;
        if (_currentFrame < _endFrame) {
            ++_currentFrame;
        } else if (_loop) {
            // The end frame lasts a full interval before the wrap: a loop over 0 to 2 runs 0, 1,
            // 2, 0.
            _currentFrame = _startFrame;
        } else {
            _playing = false;
            break;
        }
        emitFrameEvents(_currentFrame);
    }
    release();
}

ActionTimelineCache* ActionTimelineCache::getInstance() {
    static ActionTimelineCache cache;
    return &cache;
}

ActionTimeline* ActionTimelineCache::createAction(const std::string& filename) {
    auto found = _timelines.find(filename);
    if (found == _timelines.end()) {
        NodeFile file;
        if (!read_node_file(filename, &file) || !file.hasTimeline) return nullptr;
        found = _timelines.emplace(filename, file.timeline).first;
    }
    const NodeFileTimeline& data = found->second;
    ActionTimeline* timeline = ActionTimeline::create(data.duration);
    timeline->setFrameRate(data.frameRate);
    for (const auto& event : data.events) {
        EventFrame* frame = EventFrame::create();
        // Negative indices become 0 first, since the cast would turn -1 into a huge frame number.
        frame->setFrameIndex(static_cast<unsigned int>(event.first < 0 ? 0 : event.first));
        frame->setEvent(event.second);
        timeline->addEventFrame(frame);
    }
    return timeline;
}

ActionTimeline* ActionTimelineCache::createActionWithFlatBuffersForSimulator(const std::string& filename) {
    if (filename.empty() || !FileUtils::getInstance()->isFileExist(filename)) return nullptr;
    return ActionTimeline::create(SIMULATOR_END_FRAME);
}

}  // namespace engine::studio::timeline
