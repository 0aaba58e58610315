#pragma once

#include <string>

#include "engine/core/Action.h"

namespace engine::studio::timeline {

// Plays a node's studio animation frame by frame, 60 frames a second, from a
// start frame to the end frame; a looping play starts over after the end. A
// timeline is never done on its own: it runs until it is stopped.
class ActionTimeline : public Action {
public:
    static constexpr float FRAME_INTERVAL = 1.0f / 60;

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
    bool isLooping() const { return _loop; }

    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getDuration() const { return _endFrame; }
    int getCurrentFrame() const { return _currentFrame; }

private:
    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    float _sinceFrame = 0.0f;
    bool _playing = false;
    bool _loop = false;
};

// Makes the timelines of studio files. This stand-in reads no studio format:
// a file the file utilities find gives a timeline of one second (frames 0 to 60).
class ActionTimelineCache {
public:
    static constexpr int SIMULATOR_END_FRAME = 60;

    static ActionTimelineCache* getInstance();

    // A new autoreleased timeline, or null when the file is not found.
    ActionTimeline* createActionWithFlatBuffersForSimulator(const std::string& filename);
};

}  // namespace engine::studio::timeline
