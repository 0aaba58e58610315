/*
 * Reads a whole sound file into memory through libsndfile, which converts the samples to 16 bits.
 */
#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

namespace engine::experimental {

bool decode_sound_file(const std::string& fullPath, DecodedSound* out) {
    SF_INFO info{};
    SNDFILE* file = sf_open(fullPath.c_str(), SFM_READ, &info);
    if (!file) return false;
    const bool playable = info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames > 0;
    if (playable) {
        out->samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        // The frame count in the header may exceed what can be read, so the count returned here is
        // kept and the buffer trimmed to it.
        out->frames = sf_readf_short(file, out->samples.data(), info.frames);
        out->samples.resize(static_cast<std::size_t>(out->frames) * static_cast<std::size_t>(info.channels));
        out->channels = info.channels;
        out->sampleRate = info.samplerate;
    }
    sf_close(file);
    return playable && out->frames > 0;
}

}  // namespace engine::experimental
