#pragma once
// A sound source attached to a node: one current clip that restarts on each Play, plus one-shot sounds
// that overlap freely. Master volume and global pause of AudioOutput apply to everything it plays.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace plat {

class SoundSource : public Component {
  public:
    SoundSource() = default;
    ~SoundSource() override;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // The clip is not owned; it must outlive its use here.
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    const AudioClip* clip() const { return clip_; }
    // Looping applies to the next Play of the current clip.
    void SetLoop(bool on) { loop_ = on; }
    bool loop() const { return loop_; }

    // Plays the current clip from the start, cutting what the current clip was playing. One-shots go on.
    void Play();
    // Plays a clip over whatever is playing, at volumeScale (0..1) times the master volume.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Silences the current clip and every one-shot of this source.
    void Stop();

  private:
    void ForgetFinishedOneShots();

    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    AudioOutput::Voice current_;
    std::vector<AudioOutput::Voice> oneShots_;
};

}  // namespace plat
