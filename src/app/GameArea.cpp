#include "app/GameArea.h"

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "ads/AdManager.h"
#include "ads/CrashReportInit.h"
#include "app/AdScreen.h"
#include "app/ArcadeScreens.h"
#include "app/BootScene.h"
#include "app/GameStateDump.h"
#include "app/PlayScreen.h"
#include "app/PosterScreen.h"
#include "app/ResultPopupScreen.h"
#include "app/ScreenFit.h"
#include "app/ShellScreens.h"
#include "app/TableScene.h"
#include "app/UiPictures.h"
#include "art/SoundSynth.h"
#include "engine/Config.h"
#include "platform/Async.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Compositor.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "shell/PopUpRateController.h"
#include "shell/SceneManager.h"
#include "table/CardShadows.h"

namespace app {
namespace {

// Keeps the synthesised clips alive as long as the scene that plays them. In the window the synthesis
// runs beside the first frames (nothing sounds before the deal); headless it runs at once, so that a test
// racing through virtual time never misses a sound.
class ClipBank : public plat::Component {
  public:
    ClipBank(AudioController* audio, plat::SoundSource* source, bool inBackground)
        : audio_(audio), source_(source) {
        if (inBackground && plat::kHasThreads)
            pending_ = std::async(std::launch::async, art::SynthesiseGameClips);
        else
            Hand(art::SynthesiseGameClips());
    }
    ~ClipBank() override {
        if (pending_.valid()) pending_.wait();
        if (!clips_.empty()) plat::AudioOutput::Get().Prepare({});  // not converted after they are gone
    }
    // Taken as soon as they are there: in the window the start-ups' pass most often finds them ready
    // (taking them joins the thread, some 0.1 ms).
    void Start() override { Update(); }
    void Update() override {
        if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            Hand(pending_.get());
    }

  private:
    void Hand(std::vector<plat::AudioClip> clips) {
        clips_ = std::move(clips);
        std::vector<const plat::AudioClip*> refs;
        for (auto& c : clips_) refs.push_back(&c);
        // Converted for the sound device now, or when the device is up: not in the frame of each first play.
        plat::AudioOutput::Get().Prepare(refs);
        audio_->Init(source_, std::move(refs));
    }
    AudioController* audio_;
    plat::SoundSource* source_;
    std::future<std::vector<plat::AudioClip>> pending_;
    std::vector<plat::AudioClip> clips_;
};

// A pass at a time until the pieces drawn beside are all there: the workers share one lock for text,
// so on a busy machine they can take longer than the passes before, and no pass should block on them.
void WaitForSlicesBeside(plat::Runtime& r) {
    if (!SlicesBesideDrawn(r.scene())) r.ContinueLoad(WaitForSlicesBeside);
}

// Built in a few steps, each a pass of the window's loop, so that no pass takes long enough for the window
// to stall (the boot screen shows meanwhile); headless, all in one frame.
void BuildGameArea(plat::Runtime& rt, const GameOptions& options) {
    plat::Scene& scene = rt.scene();
    TableScene table = options.art && options.art->valid() ? BuildTableScene(scene, options.art->get())
                                                           : BuildTableScene(scene);
    struct Parts {
        ShellArt shellArt;
        PlayGameController* play = nullptr;
        ButtonList buttons;
    };
    auto parts = std::make_shared<Parts>();
    parts->shellArt = ShellArt{table.felt->picture(), table.faces, table.backs, nullptr};
    scene.CreateNode("ScreenFit")
        ->AddComponent<ScreenFit>(std::move(table), scene.screenWidth(), scene.screenHeight());

    // The stored player data is read and mended before any screen asks for it.
    scene.CreateNode("SceneManager")->AddComponent<SceneManager>();
    scene.CreateNode("AdManager")->AddComponent<AdManager>();
    scene.CreateNode("CrashReportInit")->AddComponent<CrashReportInit>();

    plat::Node* audioNode = scene.CreateNode("Audio");
    auto* source = audioNode->AddComponent<plat::SoundSource>();
    auto* audio = audioNode->AddComponent<AudioController>();
    audioNode->AddComponent<ClipBank>(audio, source, !rt.config().headless);

    PlayGameController::devKeys = options.devKeys;
    // The panels' and buttons' pieces of each pass are drawn beside while the next passes run.
    DrawSlicesBeside(scene, rt.config().loadInPasses);
    rt.ContinueLoad([parts](plat::Runtime& r) {
        plat::Scene& scene = r.scene();
        PlayScreen play = BuildPlayScreen(scene);
        if (!parts->shellArt.faces.empty() && parts->shellArt.faces[0])
            play.shadows->DrawBeside(parts->shellArt.faces[0]->image.width,
                                     parts->shellArt.faces[0]->image.height);
        parts->play = play.controller;
        parts->buttons.insert(play.buttons.begin(), play.buttons.end());
        StartSlicesBeside(scene);
        r.ContinueLoad([parts](plat::Runtime& r) {
            for (auto& b : BuildResultPopups(r.scene(), parts->play).buttons) parts->buttons.insert(b);
            StartSlicesBeside(r.scene());
            // The popups of a won game open over a busy table: their texts are drawn now, not in their
            // first frame.
            if (r.config().loadInPasses) {
                for (plat::Node* popup : {parts->play->AutoWinPopUp, PopupController::instance->node(),
                                          PopUpRateController::instance->node()})
                    plat::Compositor::PrepareHiddenTextsBeside(*popup);
                PopupController::instance->textsBeside = true;
            }
        });
        // The texts of each part are drawn beside while the next is built: the first frames show them
        // without drawing them.
        for (auto& step : ShellScreensInSteps(scene, parts->shellArt, parts->play, parts->buttons))
            r.ContinueLoad([step](plat::Runtime& r) {
                step();
                StartSlicesBeside(r.scene());
                if (r.config().loadInPasses) plat::Compositor::PrepareTextsBeside(r.scene());
            });
        r.ContinueLoad([parts](plat::Runtime& r) {
            for (auto& b : BuildPoster(r.scene(), SceneManager::instance)) parts->buttons.insert(b);
        });
        r.ContinueLoad([parts](plat::Runtime& r) {
            // Last, so that the banner and the full-screen ads lie over every screen.
            for (auto& b : BuildAdScreen(r.scene()).buttons) parts->buttons.insert(b);
            if (r.config().loadInPasses) plat::Compositor::PrepareTextsBeside(r.scene());
        });
        r.ContinueLoad(WaitForSlicesBeside);
        // The step whose pass shows the first frame does little else: only what must wait for the last.
        r.ContinueLoad([parts](plat::Runtime& r) {
            plat::Scene& scene = r.scene();
            // Before any screen shows: the pieces still on a worker are waited for.
            DrawSlicesBeside(scene, false);
            // The screens hold the table's pictures they show; once the table draws new ones for a new
            // size, the old go.
            parts->shellArt = {};
            r.gameState = [&scene, parts] {
                nlohmann::json g = DumpGame(scene, parts->buttons);
                DumpArcade(scene, g);
                return g;
            };
        });
    });
}

}  // namespace

void RegisterScenes(plat::Runtime& rt, const GameOptions& options) {
    RegisterBootScene(rt);
    rt.RegisterScene(kMainScene, [options](plat::Runtime& r) { BuildGameArea(r, options); });
}

}  // namespace app
