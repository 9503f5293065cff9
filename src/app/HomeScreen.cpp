// The home screen: the felt, the title over a fan of the four aces, and the five ways into the game.
#include <algorithm>
#include <cmath>

#include "app/AdScreen.h"
#include "app/ScreenParts.h"
#include "app/ShellScreens.h"
#include "art/CardArt.h"
#include "art/PopupArt.h"
#include "art/ScreenArt.h"
#include "platform/Scene.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "shell/HomeController.h"

namespace app {
namespace {
constexpr float kTitlePx = 62.f;
constexpr float kCardW = 104.f, kCardH = 145.6f;
const plat::Vec2 kMainButton{380, 80};
const plat::Vec2 kSmallButton{150, 104};
// The bottom row stands clear of the banner strip.
constexpr float kAboveBanner = kBannerDesignHeight + 16;
constexpr plat::Color kArcadeColor{0.72f, 0.45f, 0.10f, 1};

// One of the three small buttons along the bottom: a picture over its caption, on a dark slate face.
plat::UiButton* SmallButton(UiKit& kit, plat::Node* parent, const std::string& handler, float x,
                            plat::PictureRef picture, plat::Vec2 pictureSize, const std::string& caption,
                            std::function<void()> fn) {
    plat::UiButton* b = kit.Button(
        handler, parent, {0.5f, 0}, {x, kAboveBanner + kSmallButton.y / 2}, kSmallButton, handler + "Bg",
        [](float u) {
            return art::ButtonBgSlices(int(kSmallButton.x * u + 0.5f), int(kSmallButton.y * u + 0.5f),
                                       {0.10f, 0.22f, 0.15f, 0.92f},
                                       SliceEndPx(art::ButtonBgEnd(kSmallButton.x, kSmallButton.y), u));
        },
        std::move(fn));
    kit.Image("Icon", b->node(), {0.5f, 0.5f}, {0, 16}, pictureSize, std::move(picture));
    FitText(kit, "Caption", b->node(), {0.5f, 0.5f}, {0, -32}, {kSmallButton.x - 16, 28}, caption, 20, true,
            kShellCaption);
    return b;
}
}  // namespace

HomeController* BuildHomeScreen(UiKit& kit, const ShellArt& art) {
    plat::Node* root = ShadedBackdrop(kit, "Home", art);
    auto* home = root->AddComponent<HomeController>();
    home->animation = AddFadeClips(root);

    // The title, with a dark copy under it for depth.
    const float titleY = -84;
    kit.Text("TitleShadow", root, {0.5f, 1}, {2, titleY - 3}, {500, 84}, "Solitaire", kTitlePx, true,
             {0, 0, 0, 0.45f});
    kit.Text("Title", root, {0.5f, 1}, {0, titleY}, {500, 84}, "Solitaire", kTitlePx, true,
             {1, 0.97f, 0.88f, 1});
    kit.Text("Subtitle", root, {0.5f, 1}, {0, titleY - 56}, {500, 30}, "K L O N D I K E", 20, true,
             {0.90f, 0.80f, 0.52f, 1});

    // Buttons from the bottom up: the three small ones, arcade, then classic, the first choice.
    const float smallTop = kAboveBanner + kSmallButton.y;
    const float arcadeY = smallTop + 20 + kMainButton.y / 2;
    const float classicY = arcadeY + kMainButton.y + 16;
    home->m_Classis = LabelButton(
        kit, root, "OnButtonClassisClick", {0.5f, 0}, {0, classicY}, kMainButton, "Classic", kShellAccent,
        [home] { home->OnButtonClassisClick(); }, 30);
    home->m_Arcade = LabelButton(
        kit, root, "OnButtonArcadeClick", {0.5f, 0}, {0, arcadeY}, kMainButton, "Arcade", kArcadeColor,
        [home] { home->OnButtonArcadeClick(); }, 30);
    const float gap = kSmallButton.x + 16;
    const plat::Vec2 back{40, 56};
    home->m_CardBack =
        SmallButton(kit, root, "OnCardPacksClick", -gap, art.backs.empty() ? nullptr : art.backs[0], back,
                    "Card backs", [home] { home->OnCardPacksClick(); });
    home->m_Settings =
        SmallButton(kit, root, "ButtonSettingClick", 0,
                    kit.Pic("homeIconSettings",
                            [](float u) { return art::DrawIcon(art::Icon::Settings, int(50 * u + 0.5f)); }),
                    {50, 50}, "Settings", [home] { home->ButtonSettingClick(); });
    home->m_RateUs =
        SmallButton(kit, root, "OnButtonRateUSClick", gap,
                    kit.Pic("homeIconRate", [](float u) { return art::PopupStar(int(52 * u + 0.5f), true); }),
                    {52, 52}, "Rate us", [home] { home->OnButtonRateUSClick(); });

    // The four aces fanned between the title and the buttons. Both keep their distance to their own edge
    // of the screen, so the fan is centred between them at one offset from the middle whatever the height;
    // its size fits the shortest screen (4:3), so that a window resized to another shape shows it as a
    // fresh start would.
    const float titleBottom = -titleY + 80;
    const float buttonsTop = classicY + kMainButton.y / 2;
    const float fanY = (buttonsTop - titleBottom) / 2;
    constexpr float kScale = 0.8f;
    const float cw = kCardW * kScale, ch = kCardH * kScale;
    for (int i = 0; i < 4; ++i) {
        const float k = i - 1.5f;
        const int value = i;  // the aces are values 0..3
        if (art.faces.size() <= static_cast<size_t>(value)) continue;
        plat::Node* card =
            kit.Image("Ace" + std::to_string(i), root, {0.5f, 0.5f},
                      {k * cw * 0.7f, fanY - std::abs(k) * 8 * kScale}, {cw, ch}, art.faces[value]);
        card->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
    }
    return home;
}

}  // namespace app
