#include "platform/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/FrameStats.h"
#include "platform/Input.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tweener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/render/Png.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"

namespace plat {
namespace {
constexpr double kMaxFrameStep = 0.1;    // a stalled frame advances at most this much
constexpr double kMaxIdleStep = 3600.0;  // after an intentional sleep the whole wait counts
constexpr double kSoundRestCheck = 0.25;
constexpr int64_t kStallMicros = 16000;
constexpr int kStallLines = 20;  // a machine too slow for the game says so without filling the log
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runtime::Runtime(RuntimeConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)), backend_(std::move(backend)) {
    created_ = Now();
    instance_ = this;
    Time::Reset();
    Tweener::Get().CancelAll();
    Timers::Get().CancelAll();
    Input::Get().Reset();
    scene_ = std::make_unique<Scene>(config_.width, config_.height);
    store_ = std::make_unique<SettingsStore>(SettingsStore::Writes::Beside);
    links_ = std::make_unique<LinkOpener>();
    if (!config_.frameStatsPath.empty()) {
        frameStats_ = std::make_unique<FrameStats>();
        timeParts_ = std::getenv("SOLITAIRE_UPDATE_PARTS") != nullptr;
    }
}

Runtime::~Runtime() {
    Log::WriteFilesBeside(false);  // the run's lines are in its files when it ends
    Tweener::Get().CancelAll();
    Timers::Get().CancelAll();
    scene_.reset();
    if (instance_ == this) instance_ = nullptr;
}

bool Runtime::Init(std::string& error) {
    if (!config_.dataDir.empty()) {
        Log::OpenFile(config_.dataDir + "/solitaire.log");
        Log::WriteFilesBeside(true);  // a line then costs a frame no file write
        store_->Open(config_.dataDir + "/settings.db");
    } else {
        store_->OpenInMemory();
    }
    links_->SetRecording(config_.headless);
    if (!backend_->Init(config_.width, config_.height, error)) return false;
    // The window opens its sound device after the first frame is on screen: opening it (or finding that
    // there is none) can take longer than everything else at start-up.
    if (config_.headless) AudioOutput::Get().InitRecorder();
    return true;
}

void Runtime::RegisterScene(const std::string& name, std::function<void(Runtime&)> build) {
    scenes_[name] = std::move(build);
}

bool Runtime::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Warn("No scene named " + name);
        return false;
    }
    pendingScene_ = name;
    return true;
}

void Runtime::ContinueLoad(std::function<void(Runtime&)> step) {
    asked_.push_back(std::move(step));
}

void Runtime::RunLoadStep() {
    if (loadSteps_.empty()) return;
    auto step = std::move(loadSteps_.front());
    loadSteps_.pop_front();
    step(*this);
    loadSteps_.insert(loadSteps_.begin(), std::make_move_iterator(asked_.begin()),
                      std::make_move_iterator(asked_.end()));
    asked_.clear();
    startPending_ = true;
}

void Runtime::MarkPart(int part) {
    if (!timeParts_) return;
    const int64_t now = FrameStats::NowMicros();
    parts_[part] = now - partFrom_;
    partFrom_ = now;
}

void Runtime::Step(double realSeconds) {
    // The store writes its file beside the main thread; those of the frame before had its render and
    // present to get there. Waiting here for any still running keeps what a kill can lose to the last
    // frame's writes, and a resumed game never older than a frame.
    store_->Flush();
    // A build spread over passes: one more step, and nothing else until it is whole. The game's clock
    // stands still meanwhile.
    if (!loadSteps_.empty()) {
        RunLoadStep();
        startPass_ = loadSteps_.empty();
        MarkPart(5);
        return;
    }
    // Its first frame shown, such a build starts its components in a pass of their own that shows
    // nothing, so that the next frame is not also the frame of every start-up. The clock still stands:
    // what they start counts from that frame, as it would have.
    holdFrame_ = startPass_;
    if (startPass_) {
        startPass_ = false;
        scene_->StartComponents();
        MarkPart(2);
        return;
    }
    Time::BeginFrame(realSeconds);
    startPending_ = false;
    Input::Get().Dispatch(*scene_);
    MarkPart(1);
    scene_->UpdateComponents();
    MarkPart(2);
    Timers::Get().Advance();
    MarkPart(3);
    Tweener::Get().Advance(Time::deltaTime());
    MarkPart(4);
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        Tweener::Get().CancelAll();
        scene_->ClearForLoad();
        asked_.clear();
        loadSteps_.push_back(scenes_[name]);
        RunLoadStep();
        while (!config_.loadInPasses && !loadSteps_.empty()) RunLoadStep();
    }
    MarkPart(5);
}

bool Runtime::NeedsFrames() {
    if (Input::Get().TouchHeld() || Input::Get().HasQueued() || !pendingScene_.empty() || !loadSteps_.empty())
        return true;
    // A scene loaded at the end of the last frame has not started its components yet: nothing else may be
    // pending until they have.
    if (startPending_) return true;
    // Delayed calls alone need no frames: the idle sleep wakes for them on time.
    if (Tweener::Get().Animating() && Time::timeScale() > 0) return true;
    if (Timers::Get().HasFrameWaits()) return true;
    if (Animator::PlayingCount() == 0) return false;
    // A clip left playing on a node switched off meanwhile does not animate: only active ones count.
    bool animating = false;
    scene_->VisitActive([&](Node& n) {
        if (!animating)
            if (auto* a = n.GetComponent<Animator>(); a && a->playing()) animating = true;
    });
    return animating;
}

double Runtime::SecondsToNextDeadline() const {
    double best = -1;
    auto keep = [&](double v) {
        if (v >= 0 && (best < 0 || v < best)) best = v;
    };
    const double scale = Time::timeScale();
    auto [game, real] = Timers::Get().NextDeadlines();
    if (scale > 0 && game >= 0) keep(game / scale);
    keep(real);
    if (scale > 0) {
        const double t = Tweener::Get().NextDeadline();
        if (t >= 0) keep(t / scale);
    }
    return best;
}

bool Runtime::RenderIfChanged(bool force) {
    if (!loadSteps_.empty()) return false;  // half a scene: the last frame stays on screen
    if (holdFrame_) return false;           // a pass of start-ups only: the next frame shows them
    if (!force && renderedRevision_ == scene_->revision()) return false;
    renderedRevision_ = scene_->revision();
    backend_->Render(*scene_);
    return true;
}

bool Runtime::Screenshot(const std::string& path) {
    backend_->Render(*scene_);
    renderedRevision_ = scene_->revision();
    Image img;
    if (!backend_->ReadPixels(img)) return false;
    return WritePng(img, path);
}

void Runtime::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == scene_->screenWidth() && height == scene_->screenHeight()))
        return;
    config_.width = width;
    config_.height = height;
    backend_->Resize(width, height);
    scene_->SetScreenSize(width, height);
    if (onResize) onResize(width, height);
    scene_->Touch();
}

int Runtime::RunWindowLoop(double exitAfter, const std::string& screenshotPath) {
    const double start = Now();
    double last = start;
    bool slept = false;
    const double frameInterval = 1.0 / std::clamp(backend_->DisplayRate(), 30.0, 240.0);
    int stalls = 0;
    auto finish = [&]() {
        if (!screenshotPath.empty()) {
            if (!Screenshot(screenshotPath)) Log::Warn("Could not write the screenshot " + screenshotPath);
        }
    };
    while (!quit_) {
        const double frameStart = Now();
        if (exitAfter >= 0 && frameStart - start >= exitAfter && presented_ > 0) {
            finish();
            break;
        }
        const int64_t updateFrom = FrameStats::NowMicros();
        parts_ = {};
        partFrom_ = updateFrom;
        bool closed = false;
        backend_->PollEvents(Input::Get(), closed);
        if (int w, h; backend_->TakeResize(w, h)) Resize(w, h);
        MarkPart(0);
        if (closed) {
            finish();
            break;
        }
        double dt = frameStart - last;
        dt = std::clamp(dt, 0.0, slept ? kMaxIdleStep : kMaxFrameStep);
        last = frameStart;
        Step(dt);
        const int64_t renderFrom = FrameStats::NowMicros();
        // A change that alters no pixel (a move under a pixel, say) recomposes nothing: nothing to show.
        if (RenderIfChanged(presented_ == 0) && (presented_ == 0 || backend_->recomposedPixels() > 0)) {
            const int64_t presentFrom = FrameStats::NowMicros();
            backend_->Present();
            if (frameStats_)
                frameStats_->Add(renderFrom - updateFrom, presentFrom - renderFrom,
                                 FrameStats::NowMicros() - presentFrom, backend_->recomposedPixels(),
                                 timeParts_ ? &parts_ : nullptr);
            if (++presented_ == 1) {
                // Wall-clock time too, so a benchmark can measure from the moment it started the process.
                const double wall =
                    std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                        .count();
                char stamp[64];
                std::snprintf(stamp, sizeof stamp, "%.6f", wall);
                Log::Info("First frame presented after " + std::to_string(int((Now() - created_) * 1000)) +
                          " ms (unix time " + stamp + ")");
                AudioOutput::Get().InitDeviceInBackground();
            }
        }
        // The work of one pass, waits left out: longer than a frame, the player sees it as a stall.
        if (const int64_t busy = FrameStats::NowMicros() - updateFrom;
            busy > kStallMicros && stalls < kStallLines) {
            ++stalls;
            Log::Info("Slow frame: " + std::to_string(busy / 1000) + " ms of work in one pass of the loop");
        }
        if (quit_) break;
        if (NeedsFrames()) {
            slept = false;
            const double wait = frameStart + frameInterval - Now();
            // A held finger's movement is taken as soon as it comes, not at the end of a sleep.
            if (wait > 0 && Input::Get().TouchHeld())
                backend_->WaitForEvents(wait);
            else if (wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            continue;
        }
        // Idle: sleep until input, the next timer or tween, or the exit deadline.
        double timeout = SecondsToNextDeadline();
        if (exitAfter >= 0) {
            const double left = std::max(0.0, start + exitAfter - Now());
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (timeout < 0) timeout = kMaxIdleStep;
        // The sound device rests once the last sound has ended: look again soon while one plays.
        if (!AudioOutput::Get().Rest()) timeout = std::min(timeout, kSoundRestCheck);
        if (timeout > 0) backend_->WaitForEvents(timeout);
        slept = true;
    }
    Log::Info("Frames presented: " + std::to_string(presented_));
    if (frameStats_) frameStats_->Write(config_.frameStatsPath);
    return 0;
}

}  // namespace plat
