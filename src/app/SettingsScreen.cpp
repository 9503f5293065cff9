// The settings screen: a top bar with back and the open panel's title, the cream card of the open panel
// (settings, statistics or rules) and the strip of two panel buttons at the bottom.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "ads/AdConfig.h"
#include "app/AdScreen.h"
#include "app/ScreenParts.h"
#include "app/ShellScreens.h"
#include "app/WinnableSwitch.h"
#include "art/CardArt.h"
#include "art/ScreenArt.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "play/AudioController.h"
#include "shell/SettingController.h"

namespace app {
namespace {
constexpr float kTopBarH = 72.f;
constexpr float kStripH = 104.f;
constexpr float kCardW = 508.f;
const plat::Vec2 kStripButton{236, 80};
const plat::Vec2 kChoice{212, 80};
constexpr float kHeadPx = 24.f;
constexpr float kRowPx = 20.f;
constexpr float kRulesPx = 19.f;
// Overrides the deployment's privacy page address when set and not empty.
constexpr const char* kPrivacyVariable = "SOLITAIRE_PRIVACY_URL";

std::string PrivacyAddress() {
    const char* v = std::getenv(kPrivacyVariable);
    return v && *v ? std::string(v) : ads::CurrentDeployment().privacyUrl;
}

// Drawn when the settings first show, and let go again when they close (see DropPicturesWhenHidden).
plat::PictureRef Choice(UiKit& kit, const std::string& name, bool selected) {
    return kit.LazyPic(name, [selected](float u) {
        return art::ChoiceButton(int(kChoice.x * u + 0.5f), int(kChoice.y * u + 0.5f), selected);
    });
}

// A choice with its label: a button when `fn` is set, otherwise a picture of the chosen state.
plat::Node* ChoiceNode(UiKit& kit, plat::Node* parent, const std::string& name, plat::Vec2 pos, bool selected,
                       const std::string& label, std::function<void()> fn) {
    plat::Node* n = fn ? kit.Button(name, parent, {0.5f, 1}, pos, kChoice, Choice(kit, name + "Bg", selected),
                                    std::move(fn))
                             ->node()
                       : kit.Image(name, parent, {0.5f, 1}, pos, kChoice, Choice(kit, name + "Bg", selected));
    FitText(kit, "Label", n, {0.5f, 0.5f}, {0, 2}, {kChoice.x - 24, kChoice.y}, label, 24, true,
            {1, 1, 1, 1});
    return n;
}

struct Card {
    plat::Node* panel;  // full screen: the title in the top bar and the card
    plat::Node* card;
    float height;
};

Card PanelCard(UiKit& kit, plat::Node* root, const std::string& name, const std::string& title, float W,
               float H) {
    plat::Node* panel = kit.Box(name, root, {0.5f, 0.5f}, {0, 0}, {W, H});
    panel->AddComponent<plat::UiGroup>();
    DropPicturesWhenHidden(panel);  // the card, 5 MB at 1080x1920
    FitText(kit, "Title", panel, {0.5f, 1}, {0, -kTopBarH / 2}, {W - 2 * (kShellTouchMin + 16), 40}, title,
            28, true, {1, 1, 1, 1});
    const float h = H - kTopBarH - kStripH - kBannerDesignHeight - 20;
    plat::Node* card = kit.Image("Card", panel, {0.5f, 1}, {0, -kTopBarH - 8 - h / 2}, {kCardW, h},
                                 // Drawn when the panel first shows: most players seldom open the settings.
                                 kit.LazyPic(name + "Card", [h](float u) {
                                     return art::Panel(int(kCardW * u + 0.5f), int(h * u + 0.5f));
                                 }));
    AddFadeClips(panel, 0.2f, 0.15f);
    return {panel, card, h};
}

void BuildSettingsPanel(UiKit& kit, SettingController* sc, const Card& c) {
    plat::Node* card = c.card;
    kit.Text("SoundCaption", card, {0.5f, 1}, {0, -44}, {440, 32}, "Sound volume", kHeadPx, true, kShellInk);
    plat::Node* sliderNode = kit.Box("soundSlider", card, {0.5f, 1}, {-58, -100}, {300, kShellTouchMin});
    kit.Image("Track", sliderNode, {0.5f, 0.5f}, {0, 0}, {300, 16},
              kit.Pic("sliderTrack",
                      [](float u) { return art::SliderTrack(int(300 * u + 0.5f), int(16 * u + 0.5f)); }))
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    plat::Node* fill =
        kit.Image("Fill", sliderNode, {0, 0.5f}, {0, 0}, {300, 16}, kit.Pic("sliderFill", [](float u) {
            return art::SliderFill(int(300 * u + 0.5f), int(16 * u + 0.5f));
        }));
    fill->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    plat::Node* knob =
        kit.Image("Knob", sliderNode, {0, 0.5f}, {0, 0}, {44, 44},
                  kit.Pic("sliderKnob", [](float u) { return art::SliderKnob(int(44 * u + 0.5f)); }));
    knob->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    auto* slider = sliderNode->AddComponent<plat::UiSlider>();
    slider->fill = fill;
    slider->handle = knob;
    slider->onValueChanged = [sc](float) { sc->SetSound(); };
    sc->soundSlider = slider;
    sc->percentage =
        kit.Text("percentage", card, {0.5f, 1}, {166, -100}, {96, 36}, "100 %", 22, true, kShellInk);

    kit.Text("ModeCaption", card, {0.5f, 1}, {0, -176}, {440, 32}, "Turning the stock", kHeadPx, true,
             kShellInk);
    sc->oneDrawRaw = {Choice(kit, "oneDrawOn", true), Choice(kit, "oneDrawOff", false)};
    sc->threeDrawRaw = {Choice(kit, "threeDrawOn", true), Choice(kit, "threeDrawOff", false)};
    plat::Node* one = ChoiceNode(kit, card, "SettingMode(true)", {-112, -214 - kChoice.y / 2}, true, "Draw 1",
                                 [sc] { sc->SettingMode(true); });
    plat::Node* three = ChoiceNode(kit, card, "SettingMode(false)", {112, -214 - kChoice.y / 2}, false,
                                   "Draw 3", [sc] { sc->SettingMode(false); });
    sc->OneDraw = one->GetComponent<plat::UiImage>();
    sc->ThreeDraw = three->GetComponent<plat::UiImage>();
    kit.Text("OneCaption", card, {0.5f, 1}, {-112, -318}, {212, 28}, "one card a tap", 18, false,
             kShellQuiet);
    kit.Text("ThreeCaption", card, {0.5f, 1}, {112, -318}, {212, 28}, "three cards a tap", 18, false,
             kShellQuiet);
    // Midway between the draw choices and the privacy link. A squat screen (4:3) leaves the card no
    // room for both rows: the privacy link then stands in the top bar, across from the back button.
    const float below = 336, above = 32 + kShellTouchMin;
    const bool roomy = c.height >= below + kShellTouchMin + 8 + above;
    BuildWinnableSwitch(kit, card,
                        -below - std::max(c.height - below - (roomy ? above : 8.f), kShellTouchMin) / 2);

    sc->privacyURL = PrivacyAddress();
    if (roomy)
        LabelButton(
            kit, card, "PrivacyClick", {0.5f, 0}, {0, 32 + kShellTouchMin / 2}, {280, kShellTouchMin},
            "Privacy policy", kShellPlain, [sc] { sc->PrivacyClick(); }, 22);
    else
        LabelButton(
            kit, c.panel, "PrivacyClick", {1, 1}, {-8 - 130.f / 2, -kTopBarH / 2}, {130, kShellTouchMin},
            "Privacy", kShellPlain, [sc] { sc->PrivacyClick(); }, 22);
}

void BuildStatsPanel(UiKit& kit, SettingController* sc, const Card& c) {
    plat::Node* card = c.card;
    const float tabY = -30 - kChoice.y / 2;
    sc->drawButtons[0] = ChoiceNode(kit, card, "DrawOneTab", {-112, tabY}, true, "Draw 1", nullptr);
    sc->drawButtons[1] =
        ChoiceNode(kit, card, "GetGameData(0)", {-112, tabY}, false, "Draw 1", [sc] { sc->GetGameData(0); });
    sc->drawButtons[2] = ChoiceNode(kit, card, "DrawThreeTab", {112, tabY}, true, "Draw 3", nullptr);
    sc->drawButtons[3] =
        ChoiceNode(kit, card, "GetGameData(1)", {112, tabY}, false, "Draw 3", [sc] { sc->GetGameData(1); });
    sc->drawButtons[1]->SetActive(false);
    sc->drawButtons[2]->SetActive(false);

    static const std::array<const char*, 9> kRowNames = {"Games won",
                                                         "Games lost",
                                                         "Shortest winning time",
                                                         "Longest winning time",
                                                         "Average winning time",
                                                         "Fewest winning moves",
                                                         "Most winning moves",
                                                         "Wins without undo",
                                                         "Highest score"};
    const float top = 30 + kChoice.y + 22;
    const float bottom = 32 + kShellTouchMin + 16;
    const float step = std::min(42.f, (c.height - top - bottom) / 9.f);
    for (int i = 0; i < 9; ++i) {
        const float y = -top - step * (i + 0.5f);
        plat::UiText* name = FitText(kit, "Row" + std::to_string(i), card, {0.5f, 1}, {-58, y}, {290, step},
                                     kRowNames[i], kRowPx, false, kShellQuiet);
        name->SetAlign(plat::TextAlign::Left);
        plat::UiText* value = kit.Text("gameData" + std::to_string(i), card, {0.5f, 1}, {148, y}, {110, step},
                                       "0", kRowPx, true, kShellInk);
        value->SetAlign(plat::TextAlign::Right);
        sc->gameData[i] = value;
        if (i > 0)
            kit.Image("Rule" + std::to_string(i), card, {0.5f, 1}, {0, y + step / 2}, {420, 1}, ShellWhite(),
                      {0.55f, 0.47f, 0.33f, 0.35f})
                ->GetComponent<plat::UiImage>()
                ->SetRaycastTarget(false);
    }
    sc->gameData[4]->SetText("--");
    LabelButton(
        kit, card, "OnResetGameDataClick", {0.5f, 0}, {0, 32 + kShellTouchMin / 2}, {280, kShellTouchMin},
        "Reset these figures", {0.62f, 0.12f, 0.14f, 1}, [sc] { sc->OnResetGameDataClick(); }, 22);
}

// Shows one page of the rules at a time.
class RulesBook : public plat::Component {
  public:
    std::vector<plat::Node*> pages;
    plat::UiText* counter = nullptr;
    plat::UiButton* prev = nullptr;
    plat::UiButton* next = nullptr;
    void Show(int page) {
        if (pages.empty()) return;
        page_ = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
        for (size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(static_cast<int>(i) == page_);
        if (counter) counter->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pages.size()));
        if (prev) prev->SetInteractable(page_ > 0);
        if (next) next->SetInteractable(page_ + 1 < static_cast<int>(pages.size()));
    }
    void Turn(int by);

  private:
    int page_ = 0;
};

void RulesBook::Turn(int by) {
    Show(page_ + by);
}

void BuildRulesPanel(UiKit& kit, const Card& c, std::function<void()> click) {
    const float u = kit.u();
    plat::Node* card = c.card;
    const float textTop = 40, navH = 32 + kShellTouchMin + 8;
    const float width = kCardW - 84;
    const std::vector<RulesPage> pages = RulesPages(width, c.height - textTop - navH, u);
    auto* book = card->AddComponent<RulesBook>();
    for (size_t p = 0; p < pages.size(); ++p) {
        plat::Node* page =
            kit.Box("Page" + std::to_string(p), card, {0.5f, 0.5f}, {0, 0}, {kCardW, c.height});
        for (size_t i = 0; i < pages[p].lines.size(); ++i) {
            const RulesLine& l = pages[p].lines[i];
            plat::UiText* line =
                kit.Text("Line" + std::to_string(i), page, {0.5f, 1},
                         {0, -textTop - kRulesLinePx * (i + 0.5f)}, {width, kRulesLinePx}, l.text,
                         l.heading ? kHeadPx : kRulesPx, l.heading, l.heading ? kShellAccent : kShellInk);
            line->SetAlign(plat::TextAlign::Left);
        }
        book->pages.push_back(page);
    }
    const float navY = 32 + kShellTouchMin / 2;
    book->prev = LabelButton(
        kit, card, "PreviousRulesPage", {0.5f, 0}, {-150, navY}, {120, kShellTouchMin}, "<", kShellPlain,
        [book, click] {
            click();
            book->Turn(-1);
        },
        28);
    book->next = LabelButton(
        kit, card, "NextRulesPage", {0.5f, 0}, {150, navY}, {120, kShellTouchMin}, ">", kShellAccent,
        [book, click] {
            click();
            book->Turn(1);
        },
        28);
    book->counter = kit.Text("PageNumber", card, {0.5f, 0}, {0, navY}, {140, 36}, "", 22, true, kShellQuiet);
    book->Show(0);
}

// The strip's layouts: which of the four panel buttons stand in its left and right places.
void AddStripClips(plat::Animator* anim, plat::Node* strip, std::array<plat::Node*, 4> b) {
    // b: StatsClick, StatsBackClick, RulesClick, RulesBackClick
    auto layout = [b](int panel) {
        b[0]->SetActive(panel != 1);
        b[1]->SetActive(panel == 1);
        b[2]->SetActive(panel != 2);
        b[3]->SetActive(panel == 2);
    };
    auto fade = [strip](float a) { strip->GetComponent<plat::UiGroup>()->SetAlpha(a); };
    auto in = [layout, fade](int panel) {
        return plat::AnimationClip{0.3f, [layout, fade, panel](plat::Node&, plat::Node&, float t) {
                                       if (t == 0) layout(panel);
                                       fade(0.35f + 0.65f * t);
                                   }};
    };
    auto out = plat::AnimationClip{0.2f, [fade](plat::Node&, plat::Node&, float t) { fade(1 - t); }};
    for (const char* name : {"Default Buttons", "Stats Back", "Rules Back"}) anim->AddClip(name, in(0));
    for (const char* name : {"Stats Buttons", "Stats To Rule Buttons", "Home To Stats"})
        anim->AddClip(name, in(1));
    for (const char* name : {"Rules Buttons", "Rule To Stats Buttons", "Home To Rule"})
        anim->AddClip(name, in(2));
    for (const char* name :
         {"Default Buttons Close", "Stats To Home Buttons", "Rule To Home Buttons", "Stats To Home"})
        anim->AddClip(name, out);
    layout(0);
}
}  // namespace

SettingController* BuildSettingsScreen(UiKit& kit, const ShellArt& art) {
    plat::Scene& scene = kit.scene();
    const float u = kit.u();
    const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;

    plat::Node* root = ShadedBackdrop(kit, "Settings", art);
    auto* group = root->GetComponent<plat::UiGroup>();
    DropPicturesWhenHidden(root);
    auto* sc = root->AddComponent<SettingController>();
    sc->alpha = group;
    sc->Setting = group;
    sc->animation = AddFadeClips(root);
    sc->settingControlAnimation = sc->animation;

    plat::Node* top = kit.Image(
        "TopBar", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W, kTopBarH},
        kit.Pic("settingsTopBar", [](float u) { return art::BarStrip(1, int(kTopBarH * u + 0.5f), true); }));
    top->GetComponent<plat::UiImage>()->SetRaycastTarget(false);

    const char* titles[3] = {"Settings", "Statistics", "Rules"};
    const char* names[3] = {"SettingsPanel", "StatsPanel", "RulesPanel"};
    std::array<Card, 3> cards{};
    for (int i = 0; i < 3; ++i) {
        cards[i] = PanelCard(kit, root, names[i], titles[i], W, H);
        sc->panels[i] = cards[i].panel;
        sc->panelAnimations[i] = cards[i].panel->GetComponent<plat::Animator>();
    }
    BuildSettingsPanel(kit, sc, cards[0]);
    BuildStatsPanel(kit, sc, cards[1]);
    BuildRulesPanel(kit, cards[2], [] {
        if (AudioController::instance) AudioController::instance->PlayButton(true);
    });

    // The back button sits over the panels' titles, so it is made after them.
    plat::UiButton* back = kit.Button("OnBackClick", root, {0, 1}, {kShellTouchMin / 2 + 4, -kTopBarH / 2},
                                      {kShellTouchMin + 8, kTopBarH}, nullptr, [sc] { sc->OnBackClick(); });
    kit.Image("Icon", back->node(), {0.5f, 0.5f}, {0, 0}, {32, 32}, kit.Pic("settingsBack", [](float u) {
        return art::DrawIcon(art::Icon::Back, int(32 * u + 0.5f));
    }));

    // The strip stands above the banner.
    plat::Node* strip =
        kit.Box("Buttons", root, {0.5f, 0}, {0, kBannerDesignHeight + kStripH / 2}, {W, kStripH});
    strip->AddComponent<plat::UiGroup>();
    const float x = kStripButton.x / 2 + 8;
    std::array<plat::Node*, 4> b = {
        LabelButton(kit, strip, "StatsClick", {0.5f, 0.5f}, {-x, 4}, kStripButton, "Statistics", kShellAccent,
                    [sc] { sc->StatsClick(); })
            ->node(),
        LabelButton(kit, strip, "StatsBackClick", {0.5f, 0.5f}, {-x, 4}, kStripButton, "Settings",
                    kShellPlain, [sc] { sc->StatsBackClick(); })
            ->node(),
        LabelButton(kit, strip, "RulesClick", {0.5f, 0.5f}, {x, 4}, kStripButton, "Rules", kShellAccent,
                    [sc] { sc->RulesClick(); })
            ->node(),
        LabelButton(kit, strip, "RulesBackClick", {0.5f, 0.5f}, {x, 4}, kStripButton, "Settings", kShellPlain,
                    [sc] { sc->RulesBackClick(); })
            ->node()};
    sc->buttonsAnimation = strip->AddComponent<plat::Animator>();
    AddStripClips(sc->buttonsAnimation, strip, b);

    // Only the stored panel is on when the screen first opens; the cross-fade switches it on.
    for (int i = 0; i < 3; ++i) cards[i].panel->SetActive(false);
    return sc;
}

}  // namespace app
