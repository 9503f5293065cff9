#include "app/ShellScreens.h"

#include "app/ArcadeScreens.h"
#include "app/ScreenParts.h"
#include "art/CardArt.h"
#include "art/ScreenArt.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "play/PlayGameController.h"
#include "shell/CardPackController.h"
#include "shell/HomeController.h"
#include "shell/LoadingController.h"
#include "shell/MapsController.h"
#include "shell/PopUpMsgController.h"
#include "shell/PopUpRateController.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"

namespace app {

plat::Node* ShadedBackdrop(UiKit& kit, const std::string& name, const ShellArt& art) {
    plat::Scene& scene = kit.scene();
    const float u = kit.u();
    const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
    // The table's own felt picture, not a shaded copy of it (8 MB at 1080x1920).
    plat::Node* root = kit.Image(name, nullptr, {0.5f, 0.5f}, {0, 0}, {W, H}, art.felt);
    root->AddComponent<plat::UiGroup>();
    kit.Image("Shade", root, {0.5f, 0.5f}, {0, 0}, {W, H}, art.shade)
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    return root;
}

namespace {
plat::Node* Backdrop(UiKit& kit, const std::string& name, const ShellArt& art) {
    return ShadedBackdrop(kit, name, art);
}

LoadingController* BuildLoading(UiKit& kit, const ShellArt& art) {
    plat::Node* root = Backdrop(kit, "Loading", art);
    kit.Text("TitleShadow", root, {0.5f, 0.5f}, {2, 57}, {500, 84}, "Solitaire", 66, true, {0, 0, 0, 0.45f});
    kit.Text("Title", root, {0.5f, 0.5f}, {0, 60}, {500, 84}, "Solitaire", 66, true, {1, 0.97f, 0.88f, 1});
    kit.Text("Label", root, {0.5f, 0.5f}, {0, -20}, {400, 36}, "Shuffling the deck...", 22, false,
             kShellCaption);
    auto* lc = root->AddComponent<LoadingController>();
    lc->Loading = root->GetComponent<plat::UiGroup>();
    lc->animation = AddFadeClips(root, 0.25f, 0.3f);
    return lc;
}
}  // namespace

ButtonList BuildShellScreens(plat::Scene& scene, const ShellArt& given, PlayGameController* play) {
    ShellArt art = given;
    if (!art.shade) art.shade = ShellPic("shellShade", art::ScreenShade(1, scene.screenHeight()));
    SceneManager* sm = SceneManager::instance;
    ButtonList buttons;
    auto take = [&buttons](UiKit& kit) {
        for (auto& [name, b] : kit.buttons()) buttons.emplace(name, b);
    };
    const float u = scene.screenWidth() / kShellDesignWidth;

    UiKit mapKit(scene, u);
    MapsController* map = BuildMapScreen(mapKit, art);
    take(mapKit);

    UiKit cardsKit(scene, u);
    CardPackController* cards = BuildCardBackScreen(cardsKit, art);
    take(cardsKit);

    UiKit settingsKit(scene, u);
    SettingController* settings = BuildSettingsScreen(settingsKit, art);
    take(settingsKit);

    UiKit homeKit(scene, u);
    HomeController* home = BuildHomeScreen(homeKit, art);
    take(homeKit);

    UiKit msgKit(scene, u);
    PopUpMsgController* msg = BuildMessagePopup(msgKit);
    take(msgKit);

    UiKit loadingKit(scene, u);
    LoadingController* loading = BuildLoading(loadingKit, art);

    if (sm) {
        sm->HomeController = home;
        sm->SettingController = settings;
        sm->CardPackController = cards;
        sm->LoadingController = loading;
        sm->PlayGameController = play;
        sm->mapsController = map;
        sm->PopUpRateController = PopUpRateController::instance;
        sm->PopUpMsgController = msg;
        sm->loadingForAd = play ? play->loadingForAd : nullptr;
    }
    // Until the start-up hides them, nothing but the overlay may take a touch.
    for (plat::UiGroup* g : {map->map, cards->CardBackController, settings->alpha, home->Alpha})
        SceneManager::HideGroup(g);
    if (play) play->HidePlayGame();
    return buttons;
}

}  // namespace app
