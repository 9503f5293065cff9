#pragma once
// A named piece of 16-bit PCM sound at 44100 Hz, mono or stereo (interleaved), ready to be played.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int channels = 1;              // 1 = mono, 2 = stereo (samples interleaved L, R)
    std::vector<int16_t> samples;  // all channels together

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float LengthSeconds() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }
};

}  // namespace plat
