#include "app/ShellScreens.h"

#include <memory>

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

std::vector<std::function<void()>> ShellScreensInSteps(plat::Scene& scene, const ShellArt& given,
                                                       PlayGameController* play, ButtonList& buttons) {
    struct Parts {
        ShellArt art;
        float u = 1;
        MapsController* map = nullptr;
        CardPackController* cards = nullptr;
        SettingController* settings = nullptr;
        HomeController* home = nullptr;
        PopUpMsgController* msg = nullptr;
    };
    auto parts = std::make_shared<Parts>();
    parts->art = given;
    parts->u = scene.screenWidth() / kShellDesignWidth;
    plat::Scene* sc = &scene;
    ButtonList* out = &buttons;
    auto take = [out](UiKit& kit) {
        for (auto& [name, b] : kit.buttons()) out->emplace(name, b);
    };
    std::vector<std::function<void()>> steps;
    steps.push_back([=] {
        // As tall as the screen, whatever its width: drawn again for the height the screen has then.
        if (!parts->art.shade)
            parts->art.shade = UnitPicture(*sc, "shellShade", parts->u,
                                           [sc](float) { return art::ScreenShade(1, sc->screenHeight()); });
        UiKit mapKit(*sc, parts->u);
        parts->map = BuildMapScreen(mapKit, parts->art);
        take(mapKit);
        UiKit cardsKit(*sc, parts->u);
        parts->cards = BuildCardBackScreen(cardsKit, parts->art);
        take(cardsKit);
    });
    steps.push_back([=] {
        UiKit settingsKit(*sc, parts->u);
        parts->settings = BuildSettingsScreen(settingsKit, parts->art);
        take(settingsKit);
    });
    steps.push_back([=] {
        UiKit homeKit(*sc, parts->u);
        parts->home = BuildHomeScreen(homeKit, parts->art);
        take(homeKit);
        UiKit msgKit(*sc, parts->u);
        parts->msg = BuildMessagePopup(msgKit);
        take(msgKit);
    });
    steps.push_back([=] {
        UiKit loadingKit(*sc, parts->u);
        LoadingController* loading = BuildLoading(loadingKit, parts->art);
        if (SceneManager* sm = SceneManager::instance) {
            sm->HomeController = parts->home;
            sm->SettingController = parts->settings;
            sm->CardPackController = parts->cards;
            sm->LoadingController = loading;
            sm->PlayGameController = play;
            sm->mapsController = parts->map;
            sm->PopUpRateController = PopUpRateController::instance;
            sm->PopUpMsgController = parts->msg;
            sm->loadingForAd = play ? play->loadingForAd : nullptr;
        }
        // Until the start-up hides them, nothing but the overlay may take a touch.
        for (plat::UiGroup* g :
             {parts->map->map, parts->cards->CardBackController, parts->settings->alpha, parts->home->Alpha})
            SceneManager::HideGroup(g);
        if (play) play->HidePlayGame();
        parts->art = {};  // the screens hold what they show; the table may draw its art again
    });
    return steps;
}

ButtonList BuildShellScreens(plat::Scene& scene, const ShellArt& art, PlayGameController* play) {
    ButtonList buttons;
    for (auto& step : ShellScreensInSteps(scene, art, play, buttons)) step();
    return buttons;
}

}  // namespace app
