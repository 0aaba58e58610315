#include "engine/studio/ActionTimeline.h"

#include "engine/platform/FileUtils.h"

namespace engine::studio::timeline {

ActionTimeline* ActionTimeline::create(int endFrame) {
    auto* timeline = new ActionTimeline();
    timeline->_endFrame = endFrame < 0 ? 0 : endFrame;
    timeline->autorelease();
    return timeline;
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create(_endFrame);
    copy->_startFrame = _startFrame;
    copy->_loop = _loop;
    return copy;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    _startFrame = startIndex < 0 ? 0 : (startIndex > _endFrame ? _endFrame : startIndex);
    _currentFrame = _startFrame;
    _sinceFrame = 0.0f;
    _loop = loop;
    _playing = true;
}

void ActionTimeline::step(float dt) {
    if (!_playing) return;
    _sinceFrame += dt;
    while (_playing && _sinceFrame >= FRAME_INTERVAL) {
        _sinceFrame -= FRAME_INTERVAL;
        if (_currentFrame < _endFrame) {
            ++_currentFrame;
        } else if (_loop) {
            _currentFrame = _startFrame;
        } else {
            _playing = false;
        }
    }
}

ActionTimelineCache* ActionTimelineCache::getInstance() {
    static ActionTimelineCache cache;
    return &cache;
}

ActionTimeline* ActionTimelineCache::createActionWithFlatBuffersForSimulator(const std::string& filename) {
    if (filename.empty() || !FileUtils::getInstance()->isFileExist(filename)) return nullptr;
    return ActionTimeline::create(SIMULATOR_END_FRAME);
}

}  // namespace engine::studio::timeline
