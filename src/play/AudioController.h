#pragma once
// The game's sound effects: plays and stops the seven clips through one sound source.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"

class AudioController : public plat::Component {
  public:
    static AudioController* instance;

    plat::SoundSource* m_Control = nullptr;
    // By index: 0 card lands, 1 refused move, 2 win and background loop, 3 lost, 4 button, 5 auto-win
    // offer, 6 hint. Not owned.
    std::vector<const plat::AudioClip*> Clip;
    bool isMute = false;

    AudioController() = default;
    AudioController(plat::SoundSource* control, std::vector<const plat::AudioClip*> clips);
    ~AudioController() override;

    void Init(plat::SoundSource* control, std::vector<const plat::AudioClip*> clips);
    // Becomes the instance; without an assigned source, takes the one on its own node.
    void Awake() override;

    void PlaySoundSortCard();
    void PlaySoundWrong();
    void PlayWinGame(bool on);
    void PlayLoseGame(bool on);
    void PlayButton(bool on);
    void PlayAutoWin(bool on);
    void PlayShowHint(bool on);
    void PlayBackGroundSound();
    void OffBackGroundSound();
    void Mute(bool ismute);

  private:
    // The clip at index, or nullptr (with a log line) when the source or the clip is missing.
    const plat::AudioClip* Ready(size_t index);
    void OneShotOrStop(size_t index, bool on);
};
