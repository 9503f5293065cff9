#pragma once
// Builds the game's seven sound effects from scratch at start-up (no sound files ship with the game).
#include <vector>

#include "platform/audio/AudioClip.h"

namespace art {

// Index order matches the sound controller's clip table: "card", "wrong", "win", "lose", "button",
// "autowin", "hint". Mono, 44100 Hz, peaks at most 0.8 of full scale, silent at both ends; the same
// clips on every call.
std::vector<plat::AudioClip> SynthesiseGameClips();

}  // namespace art
