#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioProfile.h"

namespace engine::experimental {

enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

// Plays sound files through the system's default OpenAL device. Every call
// and every callback is on the main thread: the director's scheduler polls
// the playing sounds each frame and reports those that have ended.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;

    // Called once when a sound plays to its end, with its id and the path it
    // was played from; a sound that is stopped never calls it.
    using FinishCallback = std::function<void(int audioID, const std::string& filePath)>;

    // The new sound's id, or INVALID_AUDIO_ID when the file does not decode,
    // no device opens or the profile's limits refuse it.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    static void stop(int audioID);
    static void stopAll();
    // Seconds of the sound (frames over rate); TIME_UNKNOWN for an id that is not playing.
    static float getDuration(int audioID);
    static AudioState getState(int audioID);
    // Replaces the sound's callback; for an id that is not playing the callback is dropped.
    static void setFinishCallback(int audioID, const FinishCallback& callback);
    // Stops every sound and closes the device; the next play opens it again.
    static void end();
};

}  // namespace engine::experimental
