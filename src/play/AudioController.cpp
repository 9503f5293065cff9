/*
 * Plays the game's sounds through a single sound source and turns all output on or off. The play
 * methods pass a fixed clip index to Ready, which checks the source and the clip before anything
 * is played. Most effects are one-shots, while the card sound and the background loop replace the
 * source's current clip. Other code reaches the controller through the static instance, which is
 * set in Awake.
 */
#include "play/AudioController.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/audio/AudioOutput.h"

AudioController* AudioController::instance = nullptr;

AudioController::AudioController(plat::SoundSource* control, std::vector<const plat::AudioClip*> clips) {
    Init(control, std::move(clips));
}

AudioController::~AudioController() {
    // Only the registered controller clears the pointer, so destroying an older one leaves a newer
    // instance in place.
    if (instance == this) instance = nullptr;
}

void AudioController::Init(plat::SoundSource* control, std::vector<const plat::AudioClip*> clips) {
    m_Control = control;
    Clip = std::move(clips);
}

void AudioController::Awake() {
    instance = this;
    if (!m_Control && node()) m_Control = node()->GetComponent<plat::SoundSource>();
}

// A non-null result also means m_Control is set, which is why callers use the source without
// checking it again.
const plat::AudioClip* AudioController::Ready(size_t index) {
    if (!m_Control) {
        plat::Log::Warn("AudioController has no sound source; sound " + std::to_string(index) +
                        " not played");
        return nullptr;
    }
    // The bounds test comes first, so Clip[index] is never read past the end. With five clips,
    // index 5 ends here with a warning.
    if (index >= Clip.size() || !Clip[index]) {
        plat::Log::Warn("AudioController has no clip " + std::to_string(index));
        return nullptr;
    }
    return Clip[index];
}

void AudioController::OneShotOrStop(size_t index, bool on) {
    if (!on) {
        // Stopping the source cuts every sound it plays, not only this clip.
        if (m_Control) m_Control->Stop();
        return;
    }
    if (const plat::AudioClip* clip = Ready(index)) m_Control->PlayOneShot(clip, 1.0f);
}

// Uses the current clip so that sort sounds in quick succession restart rather than pile up.
void AudioController::PlaySoundSortCard() {
    if (const plat::AudioClip* clip = Ready(0)) {
        m_Control->SetClip(clip);
        m_Control->Play();
    }
}

void AudioController::PlaySoundWrong() {
    if (const plat::AudioClip* clip = Ready(1)) m_Control->PlayOneShot(clip, 1.0f);
}

void AudioController::PlayWinGame(bool on) {
    OneShotOrStop(2, on);
}
void AudioController::PlayLoseGame(bool on) {
    OneShotOrStop(3, on);
}
void AudioController::PlayButton(bool on) {
    OneShotOrStop(4, on);
}
void AudioController::PlayAutoWin(bool on) {
    OneShotOrStop(5, on);
}
void AudioController::PlayShowHint(bool on) {
    OneShotOrStop(6, on);
}

void AudioController::PlayBackGroundSound() {
    if (const plat::AudioClip* clip = Ready(2)) {
        m_Control->SetClip(clip);
        m_Control->SetLoop(true);
        m_Control->Play();
    }
}

void AudioController::OffBackGroundSound() {
    if (!m_Control) return;
    m_Control->SetLoop(false);
    m_Control->Stop();
}

void AudioController::Mute(bool ismute) {
    isMute = ismute;
    // Acts on the master volume rather than on m_Control, so sounds still start and run while
    // muted.
    plat::AudioOutput::Get().SetMasterVolume(ismute ? 0.0f : 1.0f);
}
