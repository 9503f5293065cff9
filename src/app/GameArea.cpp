#include "app/GameArea.h"

#include <memory>
#include <vector>

#include "app/GameStateDump.h"
#include "app/PlayScreen.h"
#include "app/TableScene.h"
#include "art/SoundSynth.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/audio/SoundSource.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"

namespace app {
namespace {

// Keeps the synthesised clips alive as long as the scene that plays them.
class ClipBank : public plat::Component {
public:
    std::vector<plat::AudioClip> clips = art::SynthesiseGameClips();
};

// Until the home screen exists the game opens straight on classic play, as its Classic button would.
// Its Start runs after the table's own Start (it is the last node made).
class StartClassicPlay : public plat::Component {
public:
    void Start() override {
        Config::IsClickCard = true;
        if (PlayGameController::instance) PlayGameController::instance->StartGame();
    }
};

void BuildGameArea(plat::Runtime& rt, const GameOptions& options) {
    plat::Scene& scene = rt.scene();
    BuildTableScene(scene);

    plat::Node* audioNode = scene.CreateNode("Audio");
    auto* bank = audioNode->AddComponent<ClipBank>();
    auto* source = audioNode->AddComponent<plat::SoundSource>();
    std::vector<const plat::AudioClip*> clips;
    for (auto& c : bank->clips) clips.push_back(&c);
    audioNode->AddComponent<AudioController>(source, clips);

    PlayGameController::devKeys = options.devKeys;
    PlayScreen play = BuildPlayScreen(scene);
    rt.gameState = [&scene, buttons = play.buttons] { return DumpGame(scene, buttons); };

    scene.CreateNode("Start")->AddComponent<StartClassicPlay>();
}

}  // namespace

void RegisterScenes(plat::Runtime& rt, const GameOptions& options) {
    rt.RegisterScene(kMainScene, [options](plat::Runtime& r) { BuildGameArea(r, options); });
}

}  // namespace app
