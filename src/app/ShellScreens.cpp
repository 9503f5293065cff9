#include "app/ShellScreens.h"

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
namespace {
constexpr float kTopBarH = 72.f;

plat::Node* Backdrop(UiKit& kit, const std::string& name, const ShellArt& art) {
    plat::Scene& scene = kit.scene();
    const float u = kit.u();
    const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
    plat::Node* root = kit.Image(name, nullptr, {0.5f, 0.5f}, {0, 0}, {W, H}, art.felt);
    root->AddComponent<plat::UiGroup>();
    kit.Image("Shade", root, {0.5f, 0.5f}, {0, 0}, {W, H},
              ShellPic(name + "Shade", art::ScreenShade(int(W * u + 0.5f), int(H * u + 0.5f))))
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    return root;
}

// A screen whose content comes later: the top bar with back and the title, and a short note.
plat::Node* WaitingScreen(UiKit& kit, const std::string& name, const ShellArt& art, const std::string& title,
                          const std::string& handler, std::function<void()> back, const std::string& note) {
    const float u = kit.u();
    plat::Node* root = Backdrop(kit, name, art);
    const float W = root->rect().size.x / u;
    kit.Image("TopBar", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W, kTopBarH},
              ShellPic(name + "TopBar", art::BarStrip(int(W * u + 0.5f), int(kTopBarH * u + 0.5f), true)))
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    FitText(kit, "Title", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W - 2 * (kShellTouchMin + 16), 40}, title, 28,
            true, {1, 1, 1, 1});
    plat::UiButton* b = kit.Button(handler, root, {0, 1}, {kShellTouchMin / 2 + 4, -kTopBarH / 2},
                                   {kShellTouchMin + 8, kTopBarH}, nullptr, std::move(back));
    kit.Image("Icon", b->node(), {0.5f, 0.5f}, {0, 0}, {32, 32},
              ShellPic(name + "Back", art::DrawIcon(art::Icon::Back, int(32 * u + 0.5f))));
    const plat::Vec2 card{460, 200};
    plat::Node* panel =
        kit.Image("Card", root, {0.5f, 0.5f}, {0, 40}, card,
                  ShellPic(name + "Card", art::Panel(int(card.x * u + 0.5f), int(card.y * u + 0.5f))));
    FitText(kit, "Heading", panel, {0.5f, 0.5f}, {0, 26}, {400, 36}, "Coming soon", 26, true, kShellAccent);
    FitText(kit, "Note", panel, {0.5f, 0.5f}, {0, -22}, {400, 30}, note, 20, false, kShellQuiet);
    AddFadeClips(root);
    return root;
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

ButtonList BuildShellScreens(plat::Scene& scene, const ShellArt& art, PlayGameController* play) {
    SceneManager* sm = SceneManager::instance;
    ButtonList buttons;
    auto take = [&buttons](UiKit& kit) {
        for (auto& [name, b] : kit.buttons()) buttons.emplace(name, b);
    };
    const float u = scene.screenWidth() / kShellDesignWidth;

    UiKit mapKit(scene, u);
    plat::Node* mapNode = WaitingScreen(
        mapKit, "Map", art, "Arcade", "OnButtonBackNativeClick",
        [] {
            if (SceneManager::instance) SceneManager::instance->OnButtonBackNativeClick();
        },
        "The level map is on its way.");
    auto* map = mapNode->AddComponent<MapsController>();
    map->map = mapNode->GetComponent<plat::UiGroup>();
    map->animation = mapNode->GetComponent<plat::Animator>();
    take(mapKit);

    UiKit cardsKit(scene, u);
    plat::Node* cardsNode = WaitingScreen(cardsKit, "CardBacks", art, "Card backs", "OnBackClick", nullptr,
                                          "The card-back chooser is on its way.");
    auto* cards = cardsNode->AddComponent<CardPackController>();
    cards->CardBackController = cardsNode->GetComponent<plat::UiGroup>();
    cards->animation = cardsNode->GetComponent<plat::Animator>();
    for (auto& [name, b] : cardsKit.buttons()) b->onClick = [cards] { cards->OnBackClick(); };
    take(cardsKit);

    UiKit settingsKit(scene, u);
    SettingController* settings = BuildSettingsScreen(settingsKit, art);
    take(settingsKit);

    UiKit homeKit(scene, u);
    HomeController* home = BuildHomeScreen(homeKit, art);
    take(homeKit);

    UiKit msgKit(scene, u);
    plat::Node* msgNode =
        msgKit.Image("PopUpMsgController", nullptr, {0.5f, 0.5f}, {0, 0},
                     {scene.screenWidth() / u, scene.screenHeight() / u}, ShellWhite(), {0, 0, 0, 0.6f});
    msgNode->AddComponent<plat::UiGroup>();
    AddFadeClips(msgNode);
    auto* msg = msgNode->AddComponent<PopUpMsgController>();
    msg->Alpha = msgNode->GetComponent<plat::UiGroup>();
    SceneManager::HideGroup(msg->Alpha);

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
