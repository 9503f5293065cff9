/*
 * Builds two hidden popups out of the same parts: a shade with a group and an animator, a centred
 * panel, and buttons that call the popup's controller. The result popup hangs under the play
 * screen's node and hands its texts, stars and containers to its controller, which is stored in
 * the play controller; the rate prompt stands apart from the play screen. Both are built with one
 * kit, so the returned map holds the buttons of both.
 */
#include "app/ResultPopupScreen.h"

#include "art/CardArt.h"
#include "art/PopupArt.h"
#include "art/Slices.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "shell/PopUpRateController.h"

namespace app {
namespace {
constexpr float kDesignWidth = 540.f;
// Far beyond the design width of 540, so that a hidden popup lies well outside the screen.
constexpr float kHidden = 10000.f;
// Text sizes and colours as on the play screen: captions 18, other texts 21 or more, every colour at
// least 4.5:1 against the cream panel or the button face it sits on.
constexpr float kCaptionPx = 18.f;
constexpr float kLinePx = 24.f;
constexpr float kMessagePx = 21.f;
constexpr float kLabelPx = 22.f;
constexpr float kTitlePx = 28.f;
constexpr float kTouchMin = 72.f;
constexpr plat::Color kInk{0.16f, 0.18f, 0.20f, 1};
constexpr plat::Color kAccent{0.07f, 0.38f, 0.21f, 1};
constexpr plat::Color kQuiet{0.33f, 0.35f, 0.37f, 1};
constexpr plat::Color kPlain{0.30f, 0.33f, 0.37f, 1};
constexpr plat::Color kRibbon{0.62f, 0.12f, 0.14f, 1};

plat::PictureRef White() {
    plat::Image px(1, 1);
    px.pixels[0] = 0xFFFFFFFFu;
    return plat::MakePicture("white", std::move(px), 1, 1);
}

// A full-screen shade that takes every touch meant for what lies behind it, and a centred panel.
plat::Node* Shade(UiKit& kit, plat::Node* parent, const std::string& name, plat::Vec2 panelSize,
                  plat::Node** panelOut) {
    plat::Scene& s = kit.scene();
    const float u = kit.u();
    // The screen size is divided by u because the kit takes design units; the shade then covers
    // the screen at whatever width it has.
    plat::Node* root = kit.Image(name, parent, {0.5f, 0.5f}, {0, 0},
                                 {s.screenWidth() / u, s.screenHeight() / u}, White(), {0, 0, 0, 0.6f});
    root->AddComponent<plat::UiGroup>();
    *panelOut =
        kit.SlicedImage("Panel", root, {0.5f, 0.5f}, {0, 0}, panelSize, name + "Panel", [panelSize](float u) {
            return art::PanelSlices(int(panelSize.x * u), int(panelSize.y * u),
                                    SliceEndPx(art::PanelEnd(panelSize.x, panelSize.y), u));
        });
    // Only the panel is the scale target, so a clip that scales it leaves the shade covering the
    // whole screen.
    root->AddComponent<plat::Animator>()->scaleTarget = *panelOut;
    return root;
}

// Anchored to the middle of the panel's bottom edge, with y up to the button's centre. The
// handler's name also names the button and, with "Bg" added, its background, so each button needs
// a handler name of its own.
plat::UiButton* PanelButton(UiKit& kit, plat::Node* panel, const std::string& handler, float x, float y,
                            const std::string& label, plat::Color color, std::function<void()> fn) {
    // Two of these at x = -104 and 104 leave a gap of 18 units (208 - 190) and together span 398,
    // inside the 470 of the panel.
    const plat::Vec2 size{190, kTouchMin};
    plat::UiButton* b = kit.Button(
        handler, panel, {0.5f, 0}, {x, y}, size, handler + "Bg",
        [size, color](float u) {
            return art::ButtonBgSlices(int(size.x * u), int(size.y * u), color,
                                       SliceEndPx(art::ButtonBgEnd(size.x, size.y), u));
        },
        std::move(fn));
    kit.Text("Label", b->node(), {0.5f, 0.5f}, {0, 2}, size, label, kLabelPx, true, {1, 1, 1, 1});
    return b;
}

// Transparency alone would leave the popup taking touches, so blocking is switched off as well and
// the root is moved out of the way. Whatever shows the popup has to undo all three.
void HideGroup(plat::UiGroup* g) {
    g->SetAlpha(0);
    g->SetBlocksTouches(false);
    g->node()->SetLocalPosition({kHidden, kHidden, 0});
}

// Next stands alone in the middle when retry is hidden (classic play), and beside it otherwise.
class NextButtonPlace : public plat::Component {
  public:
    NextButtonPlace(plat::Node* next, plat::Node* retry) : next_(next), retry_(retry) {}
    void Update() override {
        // The unit of the screen now: a resize scales the place it was given.
        const float u = node()->scene()->screenWidth() / kDesignWidth;
        // Checked on every update, because retry may be switched on or off after the popup is
        // built.
        const float x = retry_->activeSelf() ? 104.f : 0.f;
        // Positions on the node are in pixels: at a width of 1080, u is 2 and 104 becomes 208. The
        // y is read back from the node, so a value already rescaled by a resize is kept. Nothing
        // is set while both the place and the unit are unchanged.
        if (x != placed_ || u != u_) next_->SetAnchoredPosition({x * u, next_->rect().anchoredPosition.y});
        placed_ = x;
        u_ = u;
    }

  private:
    plat::Node* next_;
    plat::Node* retry_;
    float u_ = 0;
    // Neither 0 nor 104, so the first update places the button whatever the state of retry.
    float placed_ = -1;
};

// The caller must pass a play controller, as the new popup controller is stored in it without a
// check.
void BuildResultPopup(UiKit& kit, plat::Node* parent, PlayGameController* play) {
    plat::Node* panel = nullptr;
    plat::Node* root = Shade(kit, parent, "PopupController", {470, 450}, &panel);
    auto* pc = root->AddComponent<PopupController>();
    pc->Alpha = root->GetComponent<plat::UiGroup>();
    pc->Panel = panel;
    play->PopupController = pc;

    // The ribbon across the top edge carries the title; WinImage in the controller's terms.
    plat::Node* ribbon =
        kit.SlicedImage("WinImage", panel, {0.5f, 1}, {0, -4}, {400, 80}, "popupRibbon", [](float u) {
            return art::PopupRibbonSlices(int(400 * u), int(80 * u), kRibbon,
                                          SliceEndPx(art::PopupRibbonEnd(400, 80), u));
        });
    kit.Text("Title", ribbon, {0.5f, 0.5f}, {0, 9}, {300, 44}, "You won!", 30, true, {1, 1, 1, 1});
    pc->WinImage = ribbon;

    // Classic: the best times before this game, then this game's time.
    plat::Node* top = kit.Box("TopScore", panel, {0.5f, 0.5f}, {0, 16}, {420, 260});
    kit.Text("Caption", top, {0.5f, 0.5f}, {0, 92}, {400, 26}, "BEST TIMES", kCaptionPx, true, kQuiet);
    // The rows lie at y = 56, 18 and -20, 38 apart for a height of 34. A dash stands in each until
    // a time is filled in.
    for (int i = 0; i < 3; ++i)
        pc->Top[i] = kit.Text("Top" + std::to_string(i), top, {0.5f, 0.5f}, {0, 56.f - 38.f * i}, {400, 34},
                              "TOP " + std::to_string(i + 1) + "   -", kLinePx, false, kInk);
    // Starts empty; the controller holds the pointer through which this game's time can be set.
    pc->YourScore =
        kit.Text("YourScore", top, {0.5f, 0.5f}, {0, -66}, {420, 40}, "", kTitlePx, true, kAccent);
    pc->TopScore = top;

    // Arcade: three stars (the unearned ones show as pale outlines) and the level number.
    plat::Node* stars = kit.Box("Stars", panel, {0.5f, 0.5f}, {0, 16}, {420, 260});
    // The middle star is larger and sits 20 units higher. The outer stars end at 64 from the
    // centre and the middle one at 56, which leaves 8 between them.
    const float starX[3] = {-110, 0, 110}, starY[3] = {44, 64, 44}, starPx[3] = {92, 112, 92};
    for (int i = 0; i < 3; ++i) {
        const plat::Vec2 size{starPx[i], starPx[i]};
        const float design = starPx[i];
        // Slot and star share place and size, so an earned star covers its outline exactly. The
        // index is part of the picture names because the stars are not all drawn at one size.
        kit.Image("Slot" + std::to_string(i), stars, {0.5f, 0.5f}, {starX[i], starY[i]}, size,
                  kit.Pic("starSlot" + std::to_string(i),
                          [design](float u) { return art::PopupStar(int(design * u), false); }));
        pc->Star[i] = kit.Image("Star" + std::to_string(i), stars, {0.5f, 0.5f}, {starX[i], starY[i]}, size,
                                kit.Pic("star" + std::to_string(i),
                                        [design](float u) { return art::PopupStar(int(design * u), true); }));
    }
    pc->Level = kit.Text("Level", stars, {0.5f, 0.5f}, {0, -50}, {400, 44}, "", 32, true, kInk);
    pc->Stars = stars;

    pc->Retry = PanelButton(kit, panel, "OnButtonRetryClick", -104, 62, "Retry", kPlain,
                            [pc] { pc->OnButtonRetryClick(); });
    plat::UiButton* next = PanelButton(kit, panel, "OnButtonNextClick", 104, 62, "Next", kAccent,
                                       [pc] { pc->OnButtonNextClick(); });
    // Needs both buttons, so it is added after them. It sits on the root rather than on the button
    // it moves.
    root->AddComponent<NextButtonPlace>(next->node(), pc->Retry->node());

    HideGroup(pc->Alpha);
    // Both layouts occupy the same area of the panel, so neither is active until one is chosen.
    // The three earned stars are also switched off one by one, while their slots stay on within
    // the container.
    for (plat::Node* n : {stars, top}) n->SetActive(false);
    for (plat::Node* n : pc->Star) n->SetActive(false);
}

void BuildRatePrompt(UiKit& kit) {
    plat::Node* panel = nullptr;
    plat::Node* root = Shade(kit, nullptr, "PopUpRateController", {470, 340}, &panel);
    auto* rc = root->AddComponent<PopUpRateController>();
    rc->Alpha = root->GetComponent<plat::UiGroup>();
    kit.Text("Title", panel, {0.5f, 1}, {0, -56}, {440, 40}, "Enjoying the game?", kTitlePx, true, kInk);
    // The stars stand at x = -104, -52, 0, 52 and 104, 8 units apart. They are equal in size, so
    // one picture name serves all five.
    for (int i = 0; i < 5; ++i)
        kit.Image("Star" + std::to_string(i), panel, {0.5f, 1}, {-104.f + 52.f * i, -118}, {44, 44},
                  kit.Pic("rateStar", [](float u) { return art::PopupStar(int(44 * u), true); }));
    kit.Text("Message", panel, {0.5f, 1}, {0, -176}, {440, 30}, "A rating in the store helps us a lot.",
             kMessagePx, false, kQuiet);
    PanelButton(kit, panel, "OnButtonNotNowClick", -104, 62, "Not now", kPlain,
                [rc] { rc->OnButtonNotNowClick(); });
    PanelButton(kit, panel, "OnButtonRateClick", 104, 62, "Rate", kAccent, [rc] { rc->OnButtonRateClick(); });
    HideGroup(rc->Alpha);
}
}  // namespace

// Both play and its PlayGame must be set before this call, since the result popup takes its parent
// node from them.
ResultPopups BuildResultPopups(plat::Scene& scene, PlayGameController* play) {
    UiKit kit(scene, scene.screenWidth() / kDesignWidth);
    BuildResultPopup(kit, play->PlayGame->node(), play);
    BuildRatePrompt(kit);
    return {kit.buttons()};
}

}  // namespace app
