#pragma once
// A clip's samples brought to the sound device's rate and channels, once per clip, so the mixer only adds.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace plat {

// Fills `out` with the clip at `rate` Hz: a mono clip stays mono (the mixer puts it on every channel),
// others take `channels`. False when SDL cannot convert it (SDL_GetError says why) or nothing is left.
bool ConvertClip(const AudioClip& clip, int rate, int channels, std::vector<int16_t>& out, int& outChannels);

}  // namespace plat
