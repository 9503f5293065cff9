#include "app/PlayScreen.h"

#include "art/CardArt.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "play/PlayGameController.h"

namespace app {
namespace {
constexpr float kDesignWidth = 540.f;
constexpr float kTopBarH = 64.f;
constexpr float kBottomBarH = 92.f;
constexpr float kIconPx = 40.f;
constexpr plat::Color kCaption{0.80f, 0.90f, 0.84f, 0.85f};
constexpr plat::Color kInk{0.16f, 0.18f, 0.20f, 1};
constexpr plat::Color kAccent{0.15f, 0.55f, 0.32f, 1};
constexpr plat::Color kQuiet{0.55f, 0.58f, 0.60f, 1};

plat::PictureRef Pic(const std::string& name, plat::Image img) {
    return plat::MakePicture(name, std::move(img), 1, 1);
}

// One white pixel: tinted by a widget's colour it makes a flat shade of any size.
plat::PictureRef White() {
    plat::Image px(1, 1);
    px.pixels[0] = 0xFFFFFFFFu;
    return plat::MakePicture("white", std::move(px), 1, 1);
}

plat::PictureRef IconPic(art::Icon icon, const std::string& name, float u) {
    return Pic(name, art::DrawIcon(icon, static_cast<int>(kIconPx * u + 0.5f)));
}

// One of the bottom bar's buttons: an icon over a caption.
plat::UiButton* BarButton(UiKit& kit, plat::Node* bar, const std::string& handler, float x, art::Icon icon,
                          const std::string& iconName, const std::string& caption, std::function<void()> fn,
                          plat::Node** iconNode = nullptr) {
    plat::UiButton* b =
        kit.Button(handler, bar, {0, 0.5f}, {x, 0}, {100, kBottomBarH}, nullptr, std::move(fn));
    plat::Node* n = kit.Image("Icon", b->node(), {0.5f, 0.5f}, {0, 12}, {kIconPx, kIconPx},
                              IconPic(icon, iconName, kit.u()));
    if (iconNode) *iconNode = n;
    kit.Text("Caption", b->node(), {0.5f, 0.5f}, {0, -26}, {100, 20}, caption, 13, false, kCaption);
    return b;
}

// A centred popup: a shade over the whole screen that blocks the table, and a panel that scales open.
plat::Node* Popup(UiKit& kit, plat::Node* parent, const std::string& name, const std::string& title,
                  const std::string& message, plat::Node** panelOut) {
    plat::Scene& s = kit.scene();
    const float u = kit.u();
    plat::Node* root = kit.Image(name, parent, {0.5f, 0.5f}, {0, 0},
                                 {s.screenWidth() / u, s.screenHeight() / u}, White(), {0, 0, 0, 0.55f});
    root->AddComponent<plat::UiGroup>();
    const plat::Vec2 panelSize{440, 250};
    plat::Node* panel =
        kit.Image("Panel", root, {0.5f, 0.5f}, {0, 20}, panelSize,
                  Pic(name + "Panel", art::Panel(int(panelSize.x * u), int(panelSize.y * u))));
    kit.Text("Title", panel, {0.5f, 1}, {0, -52}, {400, 40}, title, 28, true, kInk);
    kit.Text("Message", panel, {0.5f, 1}, {0, -98}, {400, 28}, message, 17, false, kQuiet);
    auto* anim = root->AddComponent<plat::Animator>();
    anim->scaleTarget = panel;
    root->SetActive(false);
    *panelOut = panel;
    return root;
}

plat::UiButton* PopupButton(UiKit& kit, plat::Node* panel, const std::string& handler, float x,
                            const std::string& label, plat::Color color, std::function<void()> fn) {
    const float u = kit.u();
    const plat::Vec2 size{180, 54};
    plat::UiButton* b = kit.Button(
        handler, panel, {0.5f, 0}, {x, 52}, size,
        Pic(handler + "Bg", art::ButtonBg(int(size.x * u), int(size.y * u), color)), std::move(fn));
    kit.Text("Label", b->node(), {0.5f, 0.5f}, {0, 0}, size, label, 19, true, {1, 1, 1, 1});
    return b;
}
}  // namespace

PlayScreen BuildPlayScreen(plat::Scene& scene) {
    const float u = scene.screenWidth() / kDesignWidth;
    UiKit kit(scene, u);
    const float W = scene.screenWidth() / u;

    plat::Node* root = kit.Box("PlayGame", nullptr, {0.5f, 0.5f}, {0, 0}, {W, scene.screenHeight() / u});
    auto* group = root->AddComponent<plat::UiGroup>();
    // The screen itself lets touches through to the table; only its bars and buttons take them.
    auto* pgc = root->AddComponent<PlayGameController>();
    pgc->PlayGame = group;

    // Top bar: back at the left, the clock and the move counter.
    plat::Node* top = kit.Image("TopBar", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W, kTopBarH},
                                Pic("topBar", art::BarStrip(int(W * u), int(kTopBarH * u), true)));
    top->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    pgc->Back = kit.Button("OnButtonBackClick", top, {0, 0.5f}, {36, 0}, {60, kTopBarH}, nullptr,
                           [pgc] { pgc->OnButtonBackClick(); });
    kit.Image("Icon", pgc->Back->node(), {0.5f, 0.5f}, {0, 0}, {30, 30},
              IconPic(art::Icon::Back, "iconBack", 0.75f * u));
    kit.Text("TimeCaption", top, {0.5f, 0.5f}, {-40, 13}, {120, 18}, "TIME", 12, false, kCaption);
    pgc->TimeText = kit.Text("TimeText", top, {0.5f, 0.5f}, {-40, -9}, {120, 28}, "", 22, true);
    kit.Text("MoveCaption", top, {0.5f, 0.5f}, {90, 13}, {120, 18}, "MOVES", 12, false, kCaption);
    pgc->MoveText = kit.Text("MoveText", top, {0.5f, 0.5f}, {90, -9}, {120, 28}, "0", 22, true);

    // Bottom bar: new game, hint, undo (or auto-win), settings.
    plat::Node* bottom = kit.Image("BottomBar", root, {0.5f, 0}, {0, kBottomBarH / 2}, {W, kBottomBarH},
                                   Pic("bottomBar", art::BarStrip(int(W * u), int(kBottomBarH * u), false)));
    bottom->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    const float step = W / 4;
    pgc->m_NewGame = BarButton(kit, bottom, "NewGame", step * 0.5f, art::Icon::NewGame, "iconNewGame",
                               "New game", [pgc] { pgc->NewGame(); });
    pgc->m_Hint = BarButton(kit, bottom, "Hint", step * 1.5f, art::Icon::Hint, "iconHint", "Hint",
                            [pgc] { pgc->Hint(); });
    pgc->m_Undo = BarButton(kit, bottom, "Undo", step * 2.5f, art::Icon::Undo, "iconUndo", "Undo",
                            [pgc] { pgc->Undo(); });
    // The undo button's two faces: the undo caption and icon, or the auto-win wand.
    plat::Node* undoFace = pgc->m_Undo->node()->Find("Icon");
    plat::Node* autoFace = kit.Image("AutoIcon", pgc->m_Undo->node(), {0.5f, 0.5f}, {0, 12},
                                     {kIconPx, kIconPx}, IconPic(art::Icon::AutoWin, "iconAutoWin", u));
    autoFace->SetActive(false);
    pgc->switchUndoButton = {undoFace, autoFace};
    pgc->m_Setting = BarButton(kit, bottom, "OnSettingClick", step * 3.5f, art::Icon::Settings,
                               "iconSettings", "Settings", [pgc] { pgc->OnSettingClick(); });

    // Loading overlay shown while a delayed new deal waits.
    plat::Node* loading = kit.Image("LoadingForAd", root, {0.5f, 0.5f}, {0, 0}, {W, scene.screenHeight() / u},
                                    White(), {0, 0, 0, 0.6f});
    kit.Text("Label", loading, {0.5f, 0.5f}, {0, 0}, {300, 40}, "Loading...", 24, true);
    pgc->loadingForAd = loading;
    loading->SetActive(false);

    plat::Node* panel = nullptr;
    pgc->AutoWinPopUp =
        Popup(kit, root, "AutoWinPopUp", "All cards are open", "Finish the game automatically?", &panel);
    PopupButton(kit, panel, "HideAutoPopUp", -100, "Not now", {0.55f, 0.58f, 0.62f, 1},
                [pgc] { pgc->HideAutoPopUp(); });
    PopupButton(kit, panel, "RunAutoWin", 100, "Finish", kAccent, [pgc] { pgc->RunAutoWin(); });
    pgc->LosePopUp =
        Popup(kit, root, "LosePopUp", "No more moves", "The stock is empty and nothing fits.", &panel);
    PopupButton(kit, panel, "HideLosePopUp", -100, "Close", {0.55f, 0.58f, 0.62f, 1},
                [pgc] { pgc->HideLosePopUp(); });
    PopupButton(kit, panel, "RunLose", 100, "New deal", kAccent, [pgc] { pgc->RunLose(); });

    pgc->ShowMove(0);
    pgc->ShowTime(0);
    pgc->ActiveUI(false);
    return {pgc, kit.buttons()};
}

}  // namespace app
