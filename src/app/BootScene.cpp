/*
 * Puts a plain title screen up and, 1.5 seconds after its Loading component starts, asks the
 * runtime for the main scene. The builder is registered under a name first, and the scene is then
 * loaded by that name.
 */
#include "app/BootScene.h"

#include "app/GameArea.h"
#include "app/ScreenParts.h"
#include "platform/Scene.h"
#include "platform/Timers.h"

namespace app {

void Loading::Start() {
    // The runtime is looked up when the wait ends; if there is none by then, nothing is loaded.
    plat::Timers::Get().StartSequence(this).Wait(kWaitSeconds).Do([] {
        if (plat::Runtime* rt = plat::Runtime::Get()) rt->LoadScene(kMainScene);
    });
}

namespace {
// Plain shapes and text only: this frame must be ready at once, before any art is drawn.
void BuildBoot(plat::Runtime& rt) {
    plat::Scene& scene = rt.scene();
    const float u = scene.screenWidth() / kShellDesignWidth;
    UiKit kit(scene, u);
    const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
    plat::Node* root =
        kit.Image("Boot", nullptr, {0.5f, 0.5f}, {0, 0}, {W, H}, ShellWhite(), {0.05f, 0.30f, 0.17f, 1});
    kit.Text("Title", root, {0.5f, 0.5f}, {0, 60}, {500, 84}, "Solitaire", 66, true, {1, 0.97f, 0.88f, 1});
    root->AddComponent<Loading>();
    rt.gameState = [] { return nlohmann::json{{"screen", "Boot"}}; };
}
}  // namespace

void RegisterBootScene(plat::Runtime& rt) {
    rt.RegisterScene(kBootScene, BuildBoot);
}

}  // namespace app
