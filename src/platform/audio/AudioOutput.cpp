#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "platform/Log.h"

namespace plat {

namespace {

constexpr int kMixChannels = 16;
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

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A RIFF/WAVE image of the clip, so that the mixer's loader converts it to whatever format the device got.
std::vector<uint8_t> WavImage(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.frames() * clip.channels * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<uint32_t>(clip.channels), 2);
    PutLe(out, AudioClip::kSampleRate, 4);
    PutLe(out, AudioClip::kSampleRate * clip.channels * 2, 4);
    PutLe(out, static_cast<uint32_t>(clip.channels * 2), 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, dataBytes, 4);
    const size_t count = clip.frames() * clip.channels;
    for (size_t i = 0; i < count; ++i) PutLe(out, static_cast<uint16_t>(clip.samples[i]), 2);
    return out;
}

}  // namespace

struct AudioOutput::Device {
    struct Converted {
        const int16_t* data = nullptr;  // identity of the clip's buffer when converted
        size_t size = 0;
        int channels = 0;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Converted> chunks;
    std::vector<uint64_t> serial = std::vector<uint64_t>(kMixChannels, 0);
    std::vector<float> scale = std::vector<float>(kMixChannels, 1.0f);
    uint64_t nextSerial = 0;

    // Converted once per clip; converted again only if the clip's buffer was replaced.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(&clip);
        if (it != chunks.end()) {
            Converted& c = it->second;
            if (c.data == clip.samples.data() && c.size == clip.samples.size() && c.channels == clip.channels)
                return c.chunk;
            if (c.chunk) Mix_FreeChunk(c.chunk);
            chunks.erase(it);
        }
        Converted c{clip.samples.data(), clip.samples.size(), clip.channels, nullptr};
        std::vector<uint8_t> wav = WavImage(clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!c.chunk) Log::Warn(Format("cannot convert clip \"%s\": %s", clip.name.c_str(), SDL_GetError()));
        chunks[&clip] = c;  // a failed conversion is remembered too, so it is not retried every play
        return c.chunk;
    }

    void FreeAll() {
        for (auto& [clip, c] : chunks)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        chunks.clear();
    }

    int FreeChannel() const {
        for (int i = 0; i < kMixChannels; ++i)
            if (!Mix_Playing(i)) return i;
        int oldest = Mix_GroupOldest(-1);  // every channel busy: the oldest sound gives way
        if (oldest >= 0) Mix_HaltChannel(oldest);
        return oldest;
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

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kDeviceChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    return true;
}

// Opens the mixer, falling back to the dummy driver; returns whether it is open and what to log.
std::pair<bool, std::string> OpenWithFallback() {
    std::string report;
    bool open = OpenMixer();
    if (!open) {
        // No sound card (servers, CI, containers): the dummy driver consumes the mix silently, so the
        // game behaves exactly as with a device.
        report =
            Format("cannot open the sound device (%s); falling back to the dummy driver", SDL_GetError());
        // Override priority: a driver named in the environment must not win over the fallback.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = OpenMixer();
    }
    if (!open) report += "\n" + Format("dummy sound driver failed too (%s); sound is off", SDL_GetError());
    return {open, report};
}

}  // namespace

bool AudioOutput::InitDevice() {
    Shutdown();
    const auto [open, report] = OpenWithFallback();
    Opened(open, report);
    return backend_ == Backend::Device;
}

void AudioOutput::InitDeviceInBackground() {
    Shutdown();
    opening_ = std::async(std::launch::async, [] {
        auto opened = OpenWithFallback();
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
    if (!open) return;
    device_ = std::make_unique<Device>();
    // The mixer does not say which SDL device it opened; it is the only one this process opens.
    deviceId_ = 0;
    for (SDL_AudioDeviceID id = 1; id < 64 && deviceId_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) deviceId_ = id;
    backend_ = Backend::Device;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Log::Info(Format("sound on: driver %s, %d Hz, %d channels", DriverName().c_str(), freq, channels));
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
        Mix_HaltChannel(-1);
        device_->FreeAll();
        Mix_CloseAudio();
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
    if (!device_ || paused_) return;
    for (int i = 0; i < kMixChannels; ++i)
        Mix_Volume(i, static_cast<int>(std::lround(device_->scale[i] * master_ * MIX_MAX_VOLUME)));
}

void AudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!device_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        SetMasterVolume(master_);  // sounds started while paused were held at volume 0
        Mix_Resume(-1);
        Wake();
    }
}

std::vector<AudioRecord> AudioOutput::TakeRecorded() {
    std::vector<AudioRecord> out(records_.begin(), records_.end());
    records_.clear();
    return out;
}

bool AudioOutput::Rest() {
    FinishOpening(false);
    if (!device_ || resting_) return true;
    if (!paused_ && Mix_Playing(-1) > 0) return false;
    if (deviceId_ == 0) return true;
    // Held at the top of its loop: the samples already handed to the device still play out, and
    // they end in silence, so letting it go later does not click.
    SDL_LockAudioDevice(deviceId_);
    resting_ = true;
    return true;
}

void AudioOutput::Wake() {
    if (!resting_) return;
    SDL_UnlockAudioDevice(deviceId_);
    resting_ = false;
}

int AudioOutput::ActiveVoices() const {
    return device_ ? Mix_Playing(-1) : 0;
}

size_t AudioOutput::ConvertedClips() const {
    return device_ ? device_->chunks.size() : 0;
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
    Mix_Chunk* chunk = device_->ChunkFor(clip);
    if (!chunk) return {};
    const int ch = device_->FreeChannel();
    if (ch < 0) return {};
    // Volume is set before the channel starts so the first mixed block is already at the right level.
    device_->scale[ch] = scale;
    Mix_Volume(ch, paused_ ? 0 : static_cast<int>(std::lround(scale * master_ * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Warn(Format("cannot play clip \"%s\": %s", clip.name.c_str(), Mix_GetError()));
        return {};
    }
    if (paused_) Mix_Pause(ch);
    // Let the mixing thread go only now, so the first block it mixes already holds the sound.
    if (!paused_) Wake();
    const uint64_t serial = ++device_->nextSerial;
    device_->serial[ch] = serial;
    return {ch, serial};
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
    for (const Voice& v : voices)
        if (v.channel >= 0 && v.channel < kMixChannels && device_->serial[v.channel] == v.serial)
            Mix_HaltChannel(v.channel);
}

bool AudioOutput::StillPlaying(const Voice& v) const {
    return device_ && v.channel >= 0 && v.channel < kMixChannels && device_->serial[v.channel] == v.serial &&
           Mix_Playing(v.channel);
}

}  // namespace plat
