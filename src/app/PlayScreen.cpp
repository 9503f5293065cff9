#include "app/PlayScreen.h"

#include "app/AdScreen.h"
#include "app/NoWinNotice.h"
#include "art/CardArt.h"
#include "engine/CollumLayout.h"
#include "platform/Scene.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "play/DealFinder.h"
#include "play/PlayGameController.h"
#include "play/WinCheck.h"
#include "table/CardShadows.h"

namespace app {
namespace {
constexpr float kDesignWidth = 540.f;
constexpr float kTopBarH = 72.f;
constexpr float kBottomBarH = 92.f;
constexpr float kBarClearance = 4.f;  // between the lowest card of a long column and the bottom bar
constexpr float kIconPx = 40.f;
// Sizes in design pixels: a phone is about 360 dp wide, so 3 design pixels make 2 dp. Captions stay at
// 18 or more, other texts at 21 or more, and every button is at least 72 x 72 (48 dp) to the finger.
constexpr float kCaptionPx = 18.f;
constexpr float kValuePx = 24.f;
constexpr float kMessagePx = 21.f;
constexpr float kLabelPx = 22.f;
constexpr float kTitlePx = 28.f;
constexpr float kTouchMin = 72.f;
// Half the distance between the clock and the move counter, which sit as a pair around the middle.
constexpr float kPairHalfGap = 72.f;
// Colours chosen for at least 4.5:1 against what lies behind them (the dark bars, the cream panel,
// the button faces).
constexpr plat::Color kCaption{0.80f, 0.90f, 0.84f, 0.85f};
constexpr plat::Color kInk{0.16f, 0.18f, 0.20f, 1};
constexpr plat::Color kAccent{0.07f, 0.38f, 0.21f, 1};
constexpr plat::Color kQuiet{0.33f, 0.35f, 0.37f, 1};
constexpr plat::Color kPlain{0.30f, 0.33f, 0.37f, 1};

// One white pixel: tinted by a widget's colour it makes a flat shade of any size.
plat::PictureRef White() {
    plat::Image px(1, 1);
    px.pixels[0] = 0xFFFFFFFFu;
    return plat::MakePicture("white", std::move(px), 1, 1);
}

// `scale` times the bar's icon size.
plat::PictureRef IconPic(UiKit& kit, art::Icon icon, const std::string& name, float scale = 1) {
    return kit.Pic(name, [icon, scale](float u) {
        return art::DrawIcon(icon, static_cast<int>(kIconPx * scale * u + 0.5f));
    });
}

// The face of a bottom-bar button: an icon over its caption, in one node so that a button with two
// faces shows one whole face at a time.
plat::Node* BarFace(UiKit& kit, plat::Node* button, const std::string& name, art::Icon icon,
                    const std::string& iconName, const std::string& caption) {
    plat::Node* face = kit.Box(name, button, {0.5f, 0.5f}, {0, 0}, {120, kBottomBarH});
    kit.Image("Icon", face, {0.5f, 0.5f}, {0, 14}, {kIconPx, kIconPx}, IconPic(kit, icon, iconName));
    kit.Text("Caption", face, {0.5f, 0.5f}, {0, -25}, {130, 24}, caption, kCaptionPx, false, kCaption);
    return face;
}

// One of the bottom bar's buttons, as wide as its quarter of the bar.
plat::UiButton* BarButton(UiKit& kit, plat::Node* bar, const std::string& handler, float x, float width,
                          std::function<void()> fn) {
    return kit.Button(handler, bar, {0, 0.5f}, {x, 0}, {width, kBottomBarH}, nullptr, std::move(fn));
}

// A centred popup: a shade over the whole screen that blocks the table, and a panel that scales open.
plat::Node* Popup(UiKit& kit, plat::Node* parent, const std::string& name, const std::string& title,
                  const std::string& message, plat::Node** panelOut) {
    plat::Scene& s = kit.scene();
    const float u = kit.u();
    plat::Node* root = kit.Image(name, parent, {0.5f, 0.5f}, {0, 0},
                                 {s.screenWidth() / u, s.screenHeight() / u}, White(), {0, 0, 0, 0.55f});
    root->AddComponent<plat::UiGroup>();
    const plat::Vec2 panelSize{488, 290};
    plat::Node* panel = kit.SlicedImage(
        "Panel", root, {0.5f, 0.5f}, {0, 20}, panelSize, name + "Panel", [panelSize](float u) {
            return art::PanelSlices(int(panelSize.x * u), int(panelSize.y * u),
                                    SliceEndPx(art::PanelEnd(panelSize.x, panelSize.y), u));
        });
    kit.Text("Title", panel, {0.5f, 1}, {0, -58}, {440, 40}, title, kTitlePx, true, kInk);
    kit.Text("Message", panel, {0.5f, 1}, {0, -108}, {440, 30}, message, kMessagePx, false, kQuiet);
    auto* anim = root->AddComponent<plat::Animator>();
    anim->scaleTarget = panel;
    root->SetActive(false);
    *panelOut = panel;
    return root;
}

plat::UiButton* PopupButton(UiKit& kit, plat::Node* panel, const std::string& handler, float x,
                            const std::string& label, plat::Color color, std::function<void()> fn) {
    const plat::Vec2 size{190, kTouchMin};
    plat::UiButton* b = kit.Button(
        handler, panel, {0.5f, 0}, {x, 66}, size, handler + "Bg",
        [size, color](float u) {
            return art::ButtonBgSlices(int(size.x * u), int(size.y * u), color,
                                       SliceEndPx(art::ButtonBgEnd(size.x, size.y), u));
        },
        std::move(fn));
    kit.Text("Label", b->node(), {0.5f, 0.5f}, {0, 2}, size, label, kLabelPx, true, {1, 1, 1, 1});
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

    // Top bar: back at the left; the clock and the move counter as a pair around the middle.
    plat::Node* top =
        kit.Image("TopBar", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W, kTopBarH},
                  kit.Pic("topBar", [](float u) { return art::BarStrip(1, int(kTopBarH * u), true); }));
    top->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    pgc->Back = kit.Button("OnButtonBackClick", top, {0, 0.5f}, {kTouchMin / 2 + 4, 0},
                           {kTouchMin + 8, kTopBarH}, nullptr, [pgc] { pgc->OnButtonBackClick(); });
    kit.Image("Icon", pgc->Back->node(), {0.5f, 0.5f}, {0, 0}, {32, 32},
              IconPic(kit, art::Icon::Back, "iconBack", 0.8f));
    kit.Text("TimeCaption", top, {0.5f, 0.5f}, {-kPairHalfGap, 15}, {130, 24}, "TIME", kCaptionPx, false,
             kCaption);
    // The clock's text starts with a blank: the text moves left by half a blank so that its digits sit
    // centred under their caption.
    const float blank = plat::MeasureText(" ", kValuePx * u, true) / u;
    pgc->TimeText = kit.Text("TimeText", top, {0.5f, 0.5f}, {-kPairHalfGap - blank / 2, -11}, {130, 32}, "",
                             kValuePx, true);
    kit.Text("MoveCaption", top, {0.5f, 0.5f}, {kPairHalfGap, 15}, {130, 24}, "MOVES", kCaptionPx, false,
             kCaption);
    pgc->MoveText =
        kit.Text("MoveText", top, {0.5f, 0.5f}, {kPairHalfGap, -11}, {130, 32}, "0", kValuePx, true);

    // Bottom bar: new game, hint, undo (or auto-win), settings.
    // It sits over the banner's strip, so that an ad never covers a button or a card.
    plat::Node* bottom = kit.Image(
        "BottomBar", root, {0.5f, 0}, {0, kBannerDesignHeight + kBottomBarH / 2}, {W, kBottomBarH},
        kit.Pic("bottomBar", [](float u) { return art::BarStrip(1, int(kBottomBarH * u), false); }));
    bottom->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    // Long tableau columns step closer rather than run under the bar.
    CollumLayout::BottomReserve = (kBannerDesignHeight + kBottomBarH + kBarClearance) / kDesignWidth;
    const float step = W / 4;
    pgc->m_NewGame = BarButton(kit, bottom, "NewGame", step * 0.5f, step, [pgc] { pgc->NewGame(); });
    BarFace(kit, pgc->m_NewGame->node(), "Face", art::Icon::NewGame, "iconNewGame", "New game");
    pgc->m_Hint = BarButton(kit, bottom, "Hint", step * 1.5f, step, [pgc] { pgc->Hint(); });
    BarFace(kit, pgc->m_Hint->node(), "Face", art::Icon::Hint, "iconHint", "Hint");
    pgc->m_Undo = BarButton(kit, bottom, "Undo", step * 2.5f, step, [pgc] { pgc->Undo(); });
    // The undo button's two faces: undo, or the wand that finishes the game, each with its own caption.
    plat::Node* undoFace = BarFace(kit, pgc->m_Undo->node(), "UndoFace", art::Icon::Undo, "iconUndo", "Undo");
    plat::Node* autoFace =
        BarFace(kit, pgc->m_Undo->node(), "AutoFace", art::Icon::AutoWin, "iconAutoWin", "Finish");
    autoFace->SetActive(false);
    pgc->switchUndoButton = {undoFace, autoFace};
    pgc->m_Setting =
        BarButton(kit, bottom, "OnSettingClick", step * 3.5f, step, [pgc] { pgc->OnSettingClick(); });
    BarFace(kit, pgc->m_Setting->node(), "Face", art::Icon::Settings, "iconSettings", "Settings");

    // The solver's word on the position: a notice above the bottom bar once it is proved lost.
    auto* check = root->AddComponent<WinCheck>();
    check->notice = BuildNoWinNotice(kit, root, kBannerDesignHeight + kBottomBarH, pgc, check);
    // Proves the next deal winnable beside the game, when the player wants only such deals.
    root->AddComponent<DealFinder>();

    // Loading overlay shown while a delayed new deal waits.
    plat::Node* loading = kit.Image("LoadingForAd", root, {0.5f, 0.5f}, {0, 0}, {W, scene.screenHeight() / u},
                                    White(), {0, 0, 0, 0.6f});
    kit.Text("Label", loading, {0.5f, 0.5f}, {0, 0}, {300, 40}, "Loading...", 24, true);
    pgc->loadingForAd = loading;
    loading->SetActive(false);

    plat::Node* panel = nullptr;
    pgc->AutoWinPopUp =
        Popup(kit, root, "AutoWinPopUp", "All cards are open", "Finish the game automatically?", &panel);
    PopupButton(kit, panel, "HideAutoPopUp", -104, "Not now", kPlain, [pgc] { pgc->HideAutoPopUp(); });
    PopupButton(kit, panel, "RunAutoWin", 104, "Finish", kAccent, [pgc] { pgc->RunAutoWin(); });
    pgc->LosePopUp =
        Popup(kit, root, "LosePopUp", "No more moves", "The stock is empty and nothing fits.", &panel);
    PopupButton(kit, panel, "HideLosePopUp", -104, "Close", kPlain, [pgc] { pgc->HideLosePopUp(); });
    PopupButton(kit, panel, "RunLose", 104, "New deal", kAccent, [pgc] { pgc->RunLose(); });

    // The cards' drop shadows follow the table, whatever moves the cards.
    CardShadows* shadows = scene.CreateNode("CardShadows")->AddComponent<CardShadows>();

    pgc->ShowMove(0);
    pgc->ShowTime(0);
    pgc->ActiveUI(false);
    return {pgc, shadows, kit.buttons()};
}

}  // namespace app
