/*
 * Plays decoded sound files through OpenAL and reports when they end. The static AudioEngine calls
 * go to one Player, which owns the device, the context and a table of sounds by id. Starting a
 * sound decodes the whole file, gives it a buffer and a source of its own and makes sure a
 * scheduler job is polling. That job takes ended sounds out of the table, frees them and runs
 * their finish callbacks. The table has no lock, so calls must stay on one thread.
 */
#include "engine/audio/AudioEngine.h"

#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine::experimental {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPollKey[] = "AudioEngine.poll";

struct Sound {
    ALuint source = 0;
    ALuint buffer = 0;
    std::string path;
    std::string profile;
    float duration = 0.0f;
    AudioEngine::FinishCallback finish;
};

class Player {
public:
    // The profile check comes first and spares reading a file that would be refused; the device
    // opens only once a file has decoded.
    int play(const std::string& filePath, bool loop, float volume, const AudioProfile* profile) {
        if (profile && !admits(*profile)) return AudioEngine::INVALID_AUDIO_ID;
        DecodedSound decoded;
        const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
        if (fullPath.empty() || !decode_sound_file(fullPath, &decoded) || !open())
            return AudioEngine::INVALID_AUDIO_ID;

        Sound sound;
        // Clears any earlier error, so that the check after alSourcePlay() covers just the calls
        // in between.
        alGetError();
        alGenBuffers(1, &sound.buffer);
        alBufferData(sound.buffer, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     decoded.samples.data(), static_cast<ALsizei>(decoded.samples.size() * sizeof(short)),
                     decoded.sampleRate);
        alGenSources(1, &sound.source);
        alSourcei(sound.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
        alSourcei(sound.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(sound.source, AL_GAIN, volume);
        alSourcePlay(sound.source);
        if (alGetError() != AL_NO_ERROR) {
            release(sound);
            return AudioEngine::INVALID_AUDIO_ID;
        }
        sound.path = filePath;
        // A frame holds one sample for each channel, so 44100 frames at 22050 Hz last 2 seconds,
        // mono or stereo.
        sound.duration = static_cast<float>(static_cast<double>(decoded.frames) / decoded.sampleRate);
        if (profile) {
            sound.profile = profile->name;
            // Recorded only for a sound that started, so a failed attempt does not hold up the
            // next one.
            lastStart_[profile->name] = Clock::now();
        }
        // Ids count up and are not reused after stop() or close(), so an old id finds nothing
        // rather than a newer sound.
        const int id = nextId_++;
        sounds_.emplace(id, std::move(sound));
        keepPolling();
        return id;
    }

    void stop(int id) {
        auto found = sounds_.find(id);
        if (found == sounds_.end()) return;
        Sound sound = std::move(found->second);
        sounds_.erase(found);
        release(sound);
    }

    void stopAll() {
        std::map<int, Sound> stopped;
        stopped.swap(sounds_);
        for (auto& [id, sound] : stopped) release(sound);
    }

    const Sound* find(int id) const {
        auto found = sounds_.find(id);
        return found == sounds_.end() ? nullptr : &found->second;
    }

    void setFinishCallback(int id, const AudioEngine::FinishCallback& callback) {
        auto found = sounds_.find(id);
        if (found != sounds_.end()) found->second.finish = callback;
    }

    // Sounds go first, since freeing them needs the current context; the context is then detached
    // before it is destroyed, and the device closes last. A polling job still scheduled removes
    // itself at its next run if the table is empty.
    void close() {
        stopAll();
        lastStart_.clear();
        if (!device_) return;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
    }

private:
    // With maxInstances 2, a third sound is refused while two of that name are in the table. With
    // minDelay 0.5, a start 0.3 seconds after the last one is refused, even if that sound has been
    // stopped.
    bool admits(const AudioProfile& profile) const {
        if (profile.maxInstances > 0) {
            unsigned int playing = 0;
            for (const auto& [id, sound] : sounds_) playing += sound.profile == profile.name ? 1 : 0;
            if (playing >= profile.maxInstances) return false;
        }
        auto last = lastStart_.find(profile.name);
        if (last == lastStart_.end() || profile.minDelay <= 0) return true;
        return std::chrono::duration<double>(Clock::now() - last->second).count() >= profile.minDelay;
    }

    bool open() {
        if (device_) return true;
        device_ = alcOpenDevice(nullptr);
        if (!device_) return false;
        context_ = alcCreateContext(device_, nullptr);
        // A failure undoes the steps taken and leaves both pointers null, so a later play tries
        // again from the start.
        if (!context_ || !alcMakeContextCurrent(context_)) {
            if (context_) alcDestroyContext(context_);
            alcCloseDevice(device_);
            context_ = nullptr;
            device_ = nullptr;
            return false;
        }
        return true;
    }

    // The source goes before the buffer, because OpenAL refuses to delete a buffer still attached
    // to a source.
    static void release(Sound& sound) {
        if (sound.source) {
            alSourceStop(sound.source);
            alDeleteSources(1, &sound.source);
        }
        if (sound.buffer) alDeleteBuffers(1, &sound.buffer);
        sound.source = sound.buffer = 0;
    }

    // The director may have been replaced since the last sound started.
    void keepPolling() {
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        if (!scheduler->isScheduled(kPollKey, this))
            scheduler->schedule([this](float) { poll(); }, this, 0.0f, false, kPollKey);
    }

    // Ended sounds leave the table before their callbacks run, so a callback
    // may play or stop sounds.
    void poll() {
        std::vector<std::pair<int, Sound>> ended;
        for (auto it = sounds_.begin(); it != sounds_.end();) {
            ALint state = AL_STOPPED;
            alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
            // A paused sound stays in the table, and a looping one does not reach this state by
            // itself.
            if (state == AL_STOPPED) {
                ended.emplace_back(it->first, std::move(it->second));
                it = sounds_.erase(it);
            } else {
                ++it;
            }
        }
        // Must precede the callbacks: one that plays a sound schedules the job again, and
        // unscheduling after that would leave the new sound unpolled.
        if (sounds_.empty()) Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
        for (auto& [id, sound] : ended) {
            release(sound);
            if (sound.finish) sound.finish(id, sound.path);
        }
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<int, Sound> sounds_;
    std::map<std::string, Clock::time_point> lastStart_;
    int nextId_ = 0;
};

// Lives for the process; end() closes its device.
Player& player() {
    static Player* const instance = new Player();
    return *instance;
}

}  // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile* profile) {
    return player().play(filePath, loop, volume, profile);
}

void AudioEngine::stop(int audioID) { player().stop(audioID); }

void AudioEngine::stopAll() { player().stopAll(); }

float AudioEngine::getDuration(int audioID) {
    const Sound* sound = player().find(audioID);
    return sound ? sound->duration : TIME_UNKNOWN;
}

AudioState AudioEngine::getState(int audioID) {
    const Sound* sound = player().find(audioID);
    if (!sound) return AudioState::ERROR;
    ALint state = AL_STOPPED;
    alGetSourcei(sound->source, AL_SOURCE_STATE, &state);
    // A source that has just run out still reads as PLAYING until the next poll removes it; after
    // that the id gives ERROR.
    return state == AL_PAUSED ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::setFinishCallback(int audioID, const FinishCallback& callback) {
    player().setFinishCallback(audioID, callback);
}

void AudioEngine::end() { player().close(); }

}  // namespace engine::experimental
