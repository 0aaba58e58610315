#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine::studio::timeline {

// A key of a timeline at one frame index.
class Frame : public Ref {
public:
    unsigned int getFrameIndex() const { return _frameIndex; }
    void setFrameIndex(unsigned int frameIndex) { _frameIndex = frameIndex; }

private:
    unsigned int _frameIndex = 0;
};

// A frame that raises a named event when the timeline reaches it.
class EventFrame : public Frame {
public:
    static EventFrame* create();

    const std::string& getEvent() const { return _event; }
    void setEvent(const std::string& event) { _event = event; }

private:
    std::string _event;
};

// A named range of a timeline's frames.
struct AnimationInfo {
    AnimationInfo() = default;
    AnimationInfo(const std::string& otherName, int otherStart, int otherEnd)
        : name(otherName), startIndex(otherStart), endIndex(otherEnd) {}

    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

}  // namespace engine::studio::timeline
