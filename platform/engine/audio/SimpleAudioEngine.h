#pragma once

namespace sound {

// The simple sound and music player; not reference counted.
class SimpleAudioEngine {
public:
    virtual ~SimpleAudioEngine() = default;
};

}  // namespace sound
