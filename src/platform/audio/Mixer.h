#pragma once
// The game's own mixer: a fixed set of voices, each playing 16-bit PCM already in the output's rate, summed
// into interleaved 16-bit frames. It knows nothing of SDL, so that it can be driven without a device; the
// caller keeps the audio thread out while it changes voices (SDL's device lock).
#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

class Mixer {
  public:
    static constexpr int kVoices = 16;
    // Gains are fixed point: kUnityGain plays a sample as it is.
    static constexpr int32_t kUnityGain = 1 << 16;

    // A started sound: its voice, and a serial telling it apart from a later sound on the same voice.
    struct Handle {
        int voice = -1;
        uint64_t serial = 0;
    };

    explicit Mixer(int outChannels = 2) { SetOutputChannels(outChannels); }

    // 1 to 8; set before anything plays.
    void SetOutputChannels(int channels) { outChannels_ = channels < 1 ? 1 : (channels > 8 ? 8 : channels); }
    int outputChannels() const { return outChannels_; }

    // Plays `frames` frames of `data` (not owned: it must stay valid while the voice plays). `channels` is
    // 1 (the same sample on every output channel) or the output's count. `volume` is 0..1, multiplied by
    // the master volume. When every voice is busy, the one started first gives way. Returns {-1, 0} for
    // data the mixer cannot play.
    Handle Start(const int16_t* data, size_t frames, int channels, float volume, bool loop);
    // Ends the sound if it still plays (a later sound on its voice is left alone).
    void Stop(Handle h);
    void StopAll();
    // Ends every voice playing from `data` (its buffer is about to go).
    void StopData(const int16_t* data);
    bool Playing(Handle h) const;
    // Voices with a sound, held ones included.
    int Active() const;

    // 0..1; applies to every voice at the next Render.
    void SetMaster(float volume);
    float master() const { return master_; }
    // While paused, Render gives silence and no voice moves on; sounds started meanwhile wait too.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Fills `frames` interleaved frames of the output. Sums in 32 bits and saturates to 16; allocates
    // nothing and takes no lock, so it can run on the audio thread.
    void Render(int16_t* out, size_t frames);

    static int32_t GainOf(float volume);

  private:
    struct Voice {
        const int16_t* data = nullptr;
        size_t frames = 0;
        size_t pos = 0;  // next frame to play
        int channels = 1;
        float volume = 1;
        int32_t gain = 0;  // volume times master, fixed point
        bool loop = false;
        bool playing = false;
        uint64_t serial = 0;  // also the start order: the smallest busy serial is the oldest sound
    };
    bool Owns(Handle h) const {
        return h.voice >= 0 && h.voice < kVoices && voices_[h.voice].playing &&
               voices_[h.voice].serial == h.serial;
    }
    // Adds the voice's next `frames` frames into acc; returns false once it has ended.
    bool MixVoice(Voice& v, int32_t* acc, size_t frames) const;

    std::array<Voice, kVoices> voices_{};
    int outChannels_ = 2;
    float master_ = 1;
    bool paused_ = false;
    uint64_t nextSerial_ = 0;
};

}  // namespace plat
