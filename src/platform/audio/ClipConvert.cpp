/*
 * Converts a clip's 16-bit samples through SDL into the caller's vector, which holds whole frames
 * on success and is empty on failure.
 */
#include "platform/audio/ClipConvert.h"

#include <SDL.h>

#include <cstring>

namespace plat {

bool ConvertClip(const AudioClip& clip, int rate, int channels, std::vector<int16_t>& out, int& outChannels) {
    out.clear();
    outChannels = clip.channels == 1 ? 1 : channels;
    if (clip.channels < 1 || outChannels < 1) return false;
    const size_t count = clip.frames() * static_cast<size_t>(clip.channels);
    SDL_AudioCVT cvt;
    const int need =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), AudioClip::kSampleRate,
                          AUDIO_S16SYS, static_cast<Uint8>(outChannels), rate);
    if (need < 0) return false;
    if (need == 0) {
        out.assign(clip.samples.begin(), clip.samples.begin() + static_cast<std::ptrdiff_t>(count));
        return !out.empty();
    }
    // SDL converts in place, in a buffer len_mult times the clip's size.
    cvt.len = static_cast<int>(count * sizeof(int16_t));
    // SDL writes the result over its input, so the buffer is sized for the largest growth: 2000
    // bytes with a len_mult of 4 take 4000 samples.
    out.assign((static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult) + 1) / sizeof(int16_t), 0);
    std::memcpy(out.data(), clip.samples.data(), count * sizeof(int16_t));
    cvt.buf = reinterpret_cast<Uint8*>(out.data());
    if (SDL_ConvertAudio(&cvt) != 0) {
        out.clear();
        return false;
    }
    // len_cvt counts bytes; dividing and multiplying by the channels drops a partial last frame,
    // so 4006 stereo bytes are 2003 samples, cut to 2002.
    out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t) / static_cast<size_t>(outChannels) *
               static_cast<size_t>(outChannels));
    out.shrink_to_fit();
    return !out.empty();
}

}  // namespace plat
