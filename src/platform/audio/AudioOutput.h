#pragma once
// The process-wide sound output: opens the audio device (or records calls when headless), and holds the
// master volume and the global pause that every sound source obeys.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace plat {

// One play or stop call seen by the recorder.
struct AudioRecord {
    std::string clip;     // clip name; for "stop", the source's current clip (empty when it has none)
    std::string kind;     // "play", "oneshot", "stop" or "loop" (a play with looping on)
    float volume = 1;     // volume scale times master volume at the time of the call
    bool paused = false;  // the output was paused when the call was made
};

class AudioOutput {
  public:
    enum class Backend { None, Device, Recorder };

    static AudioOutput& Get();

    // Opens the sound device, mixed by our own Mixer; when no device can be opened, retries with SDL's
    // dummy driver. Never fails the caller: if even that fails, sound is simply off (backend None).
    // Returns true when a device (real or dummy) is open.
    bool InitDevice();
    // The same, on a worker thread: finding out that there is no sound card can take a tenth of a
    // second. Sounds asked for before it is done are not played.
    void InitDeviceInBackground();
    // Headless mode: nothing is played, every play and stop is kept as an AudioRecord. Clears old records.
    void InitRecorder();
    // Closes the device (if open) and frees the converted clips. Call before SDL_Quit.
    void Shutdown();

    Backend backend() const { return backend_; }
    // The SDL driver in use ("dummy" after the fallback), "recorder", or "none".
    std::string DriverName() const;

    // 0..1, clamped; NaN counts as 1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Returns the records made since the last call (the most recent kMaxRecords), and forgets them.
    std::vector<AudioRecord> TakeRecorded();
    static constexpr size_t kMaxRecords = 256;

    // While nothing plays, the device's mixing thread is held still (it would mix silence without end);
    // the next sound lets it go on at once. True when at rest (or there is no device), false while
    // sounds play.
    bool Rest();
    bool resting() const { return resting_; }

    // The clips to be converted for the device ahead of their first play (a first play converting in its
    // frame took 0.05-0.2 ms): at once when the device is open, else as it is taken over while the loop
    // rests. Replaces the list given before; an empty one forgets it (clips about to go away). The
    // clips must stay alive until then or until they are forgotten.
    void Prepare(std::span<const AudioClip* const> clips);

    // Device mode introspection: sounds currently playing, and clips converted for the mixer so far.
    int ActiveVoices() const;
    size_t ConvertedClips() const;

    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

  private:
    friend class SoundSource;
    // A sound started on a mixer voice; the serial tells it apart from a later sound on the same voice.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
    };

    AudioOutput();
    // Plays the clip (device) or records it with the given kind (recorder). volumeScale is clamped to 0..1.
    Voice Start(const AudioClip& clip, float volumeScale, bool loop, const char* kind);
    // Silences the given voices (device) or records one "stop" naming clipName (recorder).
    void Stop(const std::string& clipName, std::span<const Voice> voices);
    // Silences voices without recording anything (a source going away).
    void Silence(std::span<const Voice> voices);
    void Wake();
    // Takes over the device the worker opened, once it is done (or waits for it).
    void FinishOpening(bool wait);
    void Opened(bool open, const std::string& report);
    bool StillPlaying(const Voice& v) const;
    void ConvertPrepared();

    struct Device;
    // Opens the device, falling back to the dummy driver; returns whether it is open and what to log.
    static std::pair<bool, std::string> OpenWithFallback(Device& d);
    std::unique_ptr<Device> device_;
    std::unique_ptr<Device> pending_;  // being opened by the worker
    Backend backend_ = Backend::None;
    float master_ = 1;
    bool paused_ = false;
    std::deque<AudioRecord> records_;
    std::vector<const AudioClip*> prepared_;  // waiting for the device
    std::future<std::pair<bool, std::string>> opening_;
    bool resting_ = false;
};

}  // namespace plat
