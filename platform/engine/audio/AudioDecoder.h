#pragma once

#include <string>
#include <vector>

namespace engine::experimental {

// A whole sound file as 16-bit samples, channels interleaved.
struct DecodedSound {
    std::vector<short> samples;
    int channels = 0;
    int sampleRate = 0;
    long long frames = 0;
};

// Reads a WAV, Ogg, FLAC or MP3 file at a full path; false when it cannot be
// read or has more than two channels.
bool decode_sound_file(const std::string& fullPath, DecodedSound* out);

}  // namespace engine::experimental
