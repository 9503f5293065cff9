#pragma once
// Owns the scene, the platform services and the one main loop shared by the window and headless runs.
// Each frame: input dispatch, component updates, timers, tweens, then the deferred structural changes
// (scene loads); rendering happens only when something visible changed.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Scene.h"

namespace plat {

// A page cannot be ended from inside: there a request to quit is ignored and the game stays up.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kCanQuit = false;
#else
inline constexpr bool kCanQuit = true;
#endif

class FrameStats;
class SettingsStore;
class LinkOpener;

struct RuntimeConfig {
    int width = 540;
    int height = 960;
    bool headless = false;
    std::string dataDir;         // already resolved and writable
    std::string frameStatsPath;  // the window loop writes one line per presented frame there at exit
    // A scene build spread over steps (ContinueLoad) runs one step per pass of the loop, showing the last
    // frame meanwhile; otherwise every step runs in the frame of the load.
    bool loadInPasses = false;
};

class Runtime {
  public:
    static Runtime* Get() { return instance_; }

    Runtime(RuntimeConfig config, std::unique_ptr<Backend> backend);
    ~Runtime();
    // Opens the backend and the services; false with a one-line error when the backend cannot start.
    bool Init(std::string& error);

    const RuntimeConfig& config() const { return config_; }
    Scene& scene() { return *scene_; }
    Backend& backend() { return *backend_; }
    SettingsStore& store() { return *store_; }
    LinkOpener& links() { return *links_; }

    // Scene loading by name; the load happens at the end of the frame. Nodes marked to survive stay.
    void RegisterScene(const std::string& name, std::function<void(Runtime&)> build);
    bool LoadScene(const std::string& name);
    // Called by a scene's build (or one of its steps): `step` carries the build on in the next pass of the
    // loop (RuntimeConfig::loadInPasses) or in this frame. Steps asked for by one step run right after it,
    // in the order asked. Until the last has run, no input is dispatched, no component starts or updates,
    // no timer or tween runs and nothing is rendered. In passes, the pass of the last step shows the new
    // scene's first frame and the next pass only runs its components' Start (the clock standing still and
    // nothing rendered); the frame after that is the first to update them.
    void ContinueLoad(std::function<void(Runtime&)> step);
    bool loading() const { return !loadSteps_.empty(); }
    void Quit() { quit_ = kCanQuit; }
    bool quitRequested() const { return quit_; }

    // One frame of `realSeconds` (no rendering).
    void Step(double realSeconds);
    // True while something moves, a touch is held or input waits: the loop must keep running frames.
    bool NeedsFrames();
    // Real seconds until the next timer or tween is due; negative when nothing is pending.
    double SecondsToNextDeadline() const;
    // Renders when the scene changed since the last render; true when it did.
    bool RenderIfChanged(bool force = false);
    bool Screenshot(const std::string& path);
    // A new screen size (the window was resized): the scene and the backend take it, then onResize
    // lays the game out again.
    void Resize(int width, int height);
    std::function<void(int width, int height)> onResize;

    // The window loop: runs until quit; exitAfter < 0 means never. Returns the process status.
    int RunWindowLoop(double exitAfterSeconds, const std::string& screenshotPath);

    // Adds the game's own object to the headless state dump.
    std::function<nlohmann::json()> gameState;
    // Frames presented so far (window) or rendered (headless shots).
    uint64_t framesPresented() const { return presented_; }

  private:
    static inline Runtime* instance_ = nullptr;
    RuntimeConfig config_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<FrameStats> frameStats_;  // only with a frame statistics file
    std::map<std::string, std::function<void(Runtime&)>> scenes_;
    std::string pendingScene_;
    void RunLoadStep();
    std::deque<std::function<void(Runtime&)>> loadSteps_;
    std::vector<std::function<void(Runtime&)>> asked_;  // by the step running
    bool startPending_ = false;  // a scene was loaded and its components have not started
    bool startPass_ = false;     // a build spread over passes is whole: the next pass starts its components
    bool holdFrame_ = false;     // this pass only started components: nothing to show yet
    // The update's stages of this frame, timed only for a frame statistics file that asks for them.
    void MarkPart(int part);
    bool timeParts_ = false;
    std::array<int64_t, 6> parts_{};
    int64_t partFrom_ = 0;
    bool quit_ = false;
    uint64_t renderedRevision_ = 0;
    uint64_t presented_ = 0;
    double created_ = 0;  // steady-clock seconds when the runtime was made
};

}  // namespace plat
