/*
 * Sums the playing voices into 16-bit output, block by block. Starting a sound fills a slot and
 * hands back its index with a fresh serial, and that pair reaches the sound only while the slot
 * still plays it. Rendering moves the voices on and frees the slot of a sound that has run out, so
 * starts, stops and rendering all change the same voice table.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The 32-bit sums of one block, on the audio thread's stack.
constexpr size_t kBlockSamples = 2048;

// std::clamp would let NaN through, and rounding NaN to an integer has no defined result.
float Unit(float v) {
    if (std::isnan(v)) return 1.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// A volume of 0.5 gives 32768, which halves a sample once MixVoice shifts the product right by 16.
int32_t Mixer::GainOf(float volume) {
    return static_cast<int32_t>(std::lround(Unit(volume) * kUnityGain));
}

Mixer::Handle Mixer::Start(const int16_t* data, size_t frames, int channels, float volume, bool loop) {
    if (!data || frames == 0 || (channels != 1 && channels != outChannels_)) return {};
    int slot = -1;
    for (int i = 0; i < kVoices && slot < 0; ++i)
        if (!voices_[i].playing) slot = i;
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < kVoices; ++i)
            if (voices_[i].serial < voices_[slot].serial) slot = i;
    }
    Voice& v = voices_[slot];
    // The new serial makes any handle to the slot's former sound stale, so stopping that one
    // cannot cut this one.
    v = Voice{data, frames, 0, channels, Unit(volume), 0, loop, true, ++nextSerial_};
    v.gain = GainOf(v.volume * master_);
    return {slot, v.serial};
}

void Mixer::Stop(Handle h) {
    if (Owns(h)) voices_[h.voice].playing = false;
}

void Mixer::StopAll() {
    for (Voice& v : voices_) v.playing = false;
}

void Mixer::StopData(const int16_t* data) {
    for (Voice& v : voices_)
        if (v.data == data) v.playing = false;
}

bool Mixer::Playing(Handle h) const {
    return Owns(h);
}

int Mixer::Active() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void Mixer::SetMaster(float volume) {
    master_ = Unit(volume);
    // Worked out from each voice's own volume, not its last gain, so a master of 0 can be raised
    // again without loss.
    for (Voice& v : voices_) v.gain = GainOf(v.volume * master_);
}

bool Mixer::MixVoice(Voice& v, int32_t* acc, size_t frames) const {
    const int out = outChannels_;
    const int64_t gain = v.gain;
    size_t done = 0;
    while (done < frames) {
        // A run ends with the block or the clip: a 3-frame loop fills 8 frames as 3, 3 and 2.
        // Start refuses empty clips, which would loop here forever.
        const size_t run = std::min(frames - done, v.frames - v.pos);
        int32_t* dst = acc + done * out;
        if (v.channels == 1) {
            const int16_t* src = v.data + v.pos;
            for (size_t f = 0; f < run; ++f) {
                const int32_t s = static_cast<int32_t>((src[f] * gain) >> 16);
                for (int c = 0; c < out; ++c) dst[f * out + c] += s;
            }
        } else {
            const int16_t* src = v.data + v.pos * out;
            const size_t n = run * out;
            for (size_t i = 0; i < n; ++i) dst[i] += static_cast<int32_t>((src[i] * gain) >> 16);
        }
        done += run;
        v.pos += run;
        if (v.pos == v.frames) {
            if (!v.loop) return false;
            v.pos = 0;  // a loop goes on in the same block, without a gap
        }
    }
    return true;
}

void Mixer::Render(int16_t* out, size_t frames) {
    // In stereo a block is 1024 frames, so 2500 frames are mixed as 1024, 1024 and 452.
    const size_t blockFrames = kBlockSamples / static_cast<size_t>(outChannels_);
    int32_t acc[kBlockSamples];
    for (size_t start = 0; start < frames; start += blockFrames) {
        const size_t n = std::min(blockFrames, frames - start);
        const size_t samples = n * outChannels_;
        std::fill(acc, acc + samples, 0);
        if (!paused_)
            for (Voice& v : voices_)
                if (v.playing && !MixVoice(v, acc, n)) v.playing = false;
        int16_t* dst = out + start * outChannels_;
        // Clamped only after all voices are added: two samples of 30000 give 32767 instead of
        // wrapping round.
        for (size_t i = 0; i < samples; ++i) dst[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
    }
}

}  // namespace plat
