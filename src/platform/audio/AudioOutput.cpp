#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/audio/ClipConvert.h"
#include "platform/audio/Mixer.h"

namespace plat {

namespace {

constexpr int kDeviceChunkFrames = 1024;

std::string Format(const char* fmt, ...) {
    char line[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    return std::string("Audio: ") + line;
}

float ClampUnit(float v) {
    if (std::isnan(v)) return 1.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Runs on SDL's audio thread, under the device lock.
void FillDevice(void* mixer, Uint8* stream, int len) {
    auto& m = *static_cast<Mixer*>(mixer);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m.outputChannels());
    m.Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / frameBytes);
}

}  // namespace

struct AudioOutput::Device {
    struct Converted {
        const int16_t* data = nullptr;  // identity of the clip's buffer when converted
        size_t size = 0;
        int clipChannels = 0;
        std::vector<int16_t> pcm;  // at the device's rate; mono, or the device's channels
        int channels = 0;          // 0: the clip could not be converted
    };
    std::unordered_map<const AudioClip*, Converted> clips;
    Mixer mixer;
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec have{};

    // Holds the audio thread out while the voices change (recursive: the resting hold is the same lock).
    struct Hold {
        explicit Hold(SDL_AudioDeviceID d) : id(d) { SDL_LockAudioDevice(id); }
        ~Hold() { SDL_UnlockAudioDevice(id); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        SDL_AudioDeviceID id;
    };
    Hold Lock() const { return Hold(id); }

    // Converted once per clip; converted again only if the clip's buffer was replaced. Null when it cannot
    // be converted.
    const Converted* ConvertedFor(const AudioClip& clip) {
        auto it = clips.find(&clip);
        if (it != clips.end()) {
            Converted& c = it->second;
            if (c.data == clip.samples.data() && c.size == clip.samples.size() &&
                c.clipChannels == clip.channels)
                return c.channels ? &c : nullptr;
            Hold hold(id);  // the old buffer may be playing
            mixer.StopData(c.pcm.data());
            clips.erase(it);
        }
        Converted& c =
            clips[&clip];  // a failed conversion is remembered too, so it is not retried every play
        c.data = clip.samples.data();
        c.size = clip.samples.size();
        c.clipChannels = clip.channels;
        if (!ConvertClip(clip, have.freq, mixer.outputChannels(), c.pcm, c.channels)) {
            Log::Warn(Format("cannot convert clip \"%s\": %s", clip.name.c_str(), SDL_GetError()));
            c.pcm = {};
            c.channels = 0;
            return nullptr;
        }
        return &c;
    }
};

AudioOutput& AudioOutput::Get() {
    static AudioOutput output;
    return output;
}

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
    Shutdown();
}

namespace {

// The device plays S16 stereo as asked, converted by SDL if the hardware differs; only its rate and its
// block size may be the hardware's own, so clips are resampled once rather than the mix every block.
bool OpenSdlDevice(SDL_AudioDeviceID& id, SDL_AudioSpec& have, Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceChunkFrames;
    want.callback = FillDevice;
    want.userdata = &mixer;
    // Opened paused: the callback does not run before the mixer knows the device's channels.
    id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.SetOutputChannels(have.channels);
    return true;
}

}  // namespace

std::pair<bool, std::string> AudioOutput::OpenWithFallback(Device& d) {
    std::string report;
    bool open = OpenSdlDevice(d.id, d.have, d.mixer);
    if (!open) {
        // No sound card (servers, CI, containers): the dummy driver consumes the mix silently, so the
        // game behaves exactly as with a device.
        report =
            Format("cannot open the sound device (%s); falling back to the dummy driver", SDL_GetError());
        // Override priority: a driver named in the environment must not win over the fallback.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = OpenSdlDevice(d.id, d.have, d.mixer);
    }
    if (!open) {
        report += '\n';
        report += Format("dummy sound driver failed too (%s); sound is off", SDL_GetError());
    }
    return {open, report};
}

bool AudioOutput::InitDevice() {
    Shutdown();
    pending_ = std::make_unique<Device>();
    const auto [open, report] = OpenWithFallback(*pending_);
    Opened(open, report);
    ConvertPrepared();
    return backend_ == Backend::Device;
}

void AudioOutput::InitDeviceInBackground() {
    Shutdown();
    pending_ = std::make_unique<Device>();
    opening_ = std::async(std::launch::async, [d = pending_.get()] {
        auto opened = OpenWithFallback(*d);
        SDL_TLSCleanup();  // SDL keeps per-thread data (its error text) for threads it did not start
        return opened;
    });
}

void AudioOutput::FinishOpening(bool wait) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const auto [open, report] = opening_.get();
    Opened(open, report);
}

void AudioOutput::Opened(bool open, const std::string& report) {
    for (size_t from = 0; from < report.size();) {
        const size_t end = std::min(report.find('\n', from), report.size());
        Log::Warn(report.substr(from, end - from));
        from = end + 1;
    }
    std::unique_ptr<Device> d = std::move(pending_);
    if (!open || !d) return;
    device_ = std::move(d);
    device_->mixer.SetMaster(master_);
    device_->mixer.SetPaused(paused_);
    backend_ = Backend::Device;
    SDL_PauseAudioDevice(device_->id, 0);
    Log::Info(Format("sound on: driver %s, %d Hz, %d channels", DriverName().c_str(), device_->have.freq,
                     device_->have.channels));
}

void AudioOutput::InitRecorder() {
    Shutdown();
    backend_ = Backend::Recorder;
    records_.clear();
}

void AudioOutput::Shutdown() {
    FinishOpening(true);
    Wake();  // closing waits for the mixing thread, which must not be held
    if (device_) {
        SDL_CloseAudioDevice(device_->id);
        device_->clips.clear();
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_.reset();
    }
    backend_ = Backend::None;
}

std::string AudioOutput::DriverName() const {
    switch (backend_) {
        case Backend::Device: {
            const char* name = SDL_GetCurrentAudioDriver();
            return name ? name : "unknown";
        }
        case Backend::Recorder:
            return "recorder";
        case Backend::None:
            break;
    }
    return "none";
}

void AudioOutput::SetMasterVolume(float volume) {
    master_ = ClampUnit(volume);
    if (!device_) return;
    auto hold = device_->Lock();
    device_->mixer.SetMaster(master_);
}

void AudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!device_) return;
    {
        auto hold = device_->Lock();
        device_->mixer.SetPaused(paused);
    }
    if (!paused) Wake();
}

std::vector<AudioRecord> AudioOutput::TakeRecorded() {
    std::vector<AudioRecord> out(records_.begin(), records_.end());
    records_.clear();
    return out;
}

void AudioOutput::Prepare(std::span<const AudioClip* const> clips) {
    prepared_.assign(clips.begin(), clips.end());
    if (backend_ == Backend::Recorder) prepared_.clear();  // nothing is converted for a recorder
    FinishOpening(false);
    ConvertPrepared();
}

void AudioOutput::ConvertPrepared() {
    if (!device_) return;
    for (const AudioClip* clip : prepared_)
        if (clip && clip->channels >= 1 && clip->channels <= 2 && clip->frames() > 0)
            device_->ConvertedFor(*clip);
    prepared_.clear();
}

bool AudioOutput::Rest() {
    // The loop rests: a device the worker has opened meanwhile is taken over, and the clips waiting for
    // it converted, here rather than in a frame.
    FinishOpening(false);
    ConvertPrepared();
    if (!device_ || resting_) return true;
    if (!paused_ && ActiveVoices() > 0) return false;
    // Held at the top of its loop: the samples already handed to the device still play out, and they
    // end in silence, so letting it go later does not click. Pausing the device instead would keep its
    // thread waking every block to write silence.
    SDL_LockAudioDevice(device_->id);
    resting_ = true;
    return true;
}

void AudioOutput::Wake() {
    if (!resting_) return;
    if (device_) SDL_UnlockAudioDevice(device_->id);
    resting_ = false;
}

int AudioOutput::ActiveVoices() const {
    if (!device_) return 0;
    auto hold = device_->Lock();
    return device_->mixer.Active();
}

size_t AudioOutput::ConvertedClips() const {
    return device_ ? device_->clips.size() : 0;
}

AudioOutput::Voice AudioOutput::Start(const AudioClip& clip, float volumeScale, bool loop, const char* kind) {
    const float scale = ClampUnit(volumeScale);
    if (backend_ == Backend::Recorder) {
        records_.push_back({clip.name, kind, scale * master_, paused_});
        if (records_.size() > kMaxRecords) records_.pop_front();
        return {};
    }
    FinishOpening(false);
    if (!device_) return {};
    if (clip.channels < 1 || clip.channels > 2 || clip.frames() == 0) {
        Log::Warn(Format("clip \"%s\" has no playable sound (%d channels, %zu samples)", clip.name.c_str(),
                         clip.channels, clip.samples.size()));
        return {};
    }
    const Device::Converted* c = device_->ConvertedFor(clip);
    if (!c) return {};
    Mixer::Handle h;
    {
        // The voice is whole (data, volume, loop) before the audio thread can see it.
        auto hold = device_->Lock();
        h = device_->mixer.Start(c->pcm.data(), c->pcm.size() / static_cast<size_t>(c->channels), c->channels,
                                 scale, loop);
    }
    if (h.voice < 0) {
        Log::Warn(Format("cannot play clip \"%s\"", clip.name.c_str()));
        return {};
    }
    // Let the mixing thread go only now, so the first block it mixes already holds the sound.
    if (!paused_) Wake();
    return {h.voice, h.serial};
}

void AudioOutput::Stop(const std::string& clipName, std::span<const Voice> voices) {
    if (backend_ == Backend::Recorder) {
        records_.push_back({clipName, "stop", master_, paused_});
        if (records_.size() > kMaxRecords) records_.pop_front();
        return;
    }
    Silence(voices);
}

void AudioOutput::Silence(std::span<const Voice> voices) {
    if (!device_) return;
    auto hold = device_->Lock();
    for (const Voice& v : voices) device_->mixer.Stop({v.channel, v.serial});
}

bool AudioOutput::StillPlaying(const Voice& v) const {
    if (!device_) return false;
    auto hold = device_->Lock();
    return device_->mixer.Playing({v.channel, v.serial});
}

}  // namespace plat
