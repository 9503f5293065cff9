/*
 * Plays a node's sounds through the shared AudioOutput, holding one voice for the current clip and
 * a list for the one-shots, so that a restart cuts only the former while a stop ends both.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>

#include "platform/Log.h"

namespace plat {

SoundSource::~SoundSource() {
    // A source that goes away takes its sounds with it, without that counting as a game's stop call.
    if (current_.channel < 0 && oneShots_.empty()) return;
    auto& out = AudioOutput::Get();
    out.Silence(std::span<const AudioOutput::Voice>(&current_, 1));
    out.Silence(oneShots_);
}

void SoundSource::Play() {
    auto& out = AudioOutput::Get();
    if (!clip_) {
        Log::Warn("Audio: Play on a sound source without a clip ignored");
        return;
    }
    // Silence, unlike Stop, leaves no "stop" record, so a restart is recorded as a play alone.
    out.Silence(std::span<const AudioOutput::Voice>(&current_, 1));
    current_ = out.Start(*clip_, 1.0f, loop_, loop_ ? "loop" : "play");
}

void SoundSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warn("Audio: PlayOneShot without a clip ignored");
        return;
    }
    // Pruned at each new one-shot, or the list would keep growing with voices that have ended.
    ForgetFinishedOneShots();
    AudioOutput::Voice v = AudioOutput::Get().Start(*clip, volumeScale, false, "oneshot");
    if (v.channel >= 0) oneShots_.push_back(v);
}

void SoundSource::Stop() {
    auto& out = AudioOutput::Get();
    // Everything goes into a single Stop call, so the recorder notes one "stop" however many
    // sounds end.
    std::vector<AudioOutput::Voice> voices = oneShots_;
    voices.push_back(current_);
    out.Stop(clip_ ? clip_->name : std::string(), voices);
    oneShots_.clear();
    current_ = {};
}

void SoundSource::ForgetFinishedOneShots() {
    auto& out = AudioOutput::Get();
    std::erase_if(oneShots_, [&](const AudioOutput::Voice& v) { return !out.StillPlaying(v); });
}

}  // namespace plat
