#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Vector.h"
#include "engine/core/Action.h"
#include "engine/studio/Frame.h"
#include "engine/studio/NodeFile.h"

namespace engine::studio::timeline {

// Plays a node's studio animation frame by frame (60 frames a second unless
// its file says otherwise) from a start frame to the end frame; a looping
// play starts over after the end. A timeline is never done on its own: it
// runs until it is stopped. Each event frame the play reaches (the start
// frame included) goes to the frame-event callback.
class ActionTimeline : public Action {
public:
    static constexpr float FRAME_INTERVAL = 1.0f / 60;

    using FrameEventCallback = std::function<void(Frame*)>;

    static ActionTimeline* create();
    static ActionTimeline* create(int endFrame);

    bool isDone() const override { return false; }
    void step(float dt) override;
    ActionTimeline* clone() const override;
    // A timeline has no reverse.
    ActionTimeline* reverse() const override { return nullptr; }

    // Plays from `startIndex` to the end frame, and over again.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }

    int getEndFrame() const { return _endFrame; }
    int getDuration() const { return _endFrame; }
    void setDuration(int duration) { _endFrame = duration < 0 ? 0 : duration; }
    int getCurrentFrame() const { return _currentFrame; }
    // Frames a second; a rate that is not above 0 is ignored.
    void setFrameRate(float frameRate);

    void addEventFrame(EventFrame* frame);
    void setFrameEventCallFunc(const FrameEventCallback& callback) { _frameEventCallback = callback; }

    void addAnimationInfo(const AnimationInfo& info) { _animationInfos[info.name] = info; }
    // An empty range when there is none of that name.
    AnimationInfo getAnimationInfo(const std::string& name) const;

private:
    void emitFrameEvents(int frameIndex);

    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    float _frameInterval = FRAME_INTERVAL;
    float _sinceFrame = 0.0f;
    bool _playing = false;
    bool _loop = false;
    bool _startPending = false;
    Vector<EventFrame*> _eventFrames;
    FrameEventCallback _frameEventCallback;
    std::map<std::string, AnimationInfo> _animationInfos;
};

// Makes the timelines of studio files: the "timeline" of a JSON node file
// (see CSLoader), read once per file and cloned for each caller.
class ActionTimelineCache {
public:
    static constexpr int SIMULATOR_END_FRAME = 60;

    static ActionTimelineCache* getInstance();

    // A new autoreleased timeline, or null when the file gives none.
    ActionTimeline* createAction(const std::string& filename);
    // The simulator's studio project files are not read: a file the file
    // utilities find gives a timeline of one second (frames 0 to 60).
    ActionTimeline* createActionWithFlatBuffersForSimulator(const std::string& filename);

private:
    ActionTimelineCache() = default;

    std::map<std::string, NodeFileTimeline> _timelines;
};

}  // namespace engine::studio::timeline
