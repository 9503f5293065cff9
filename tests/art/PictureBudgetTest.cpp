// What the pictures cost at a phone's full size (1080x1920): the art the game holds on the home screen,
// and screens seldom opened that let go of their pictures once they are left.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/render/Picture.h"
#include "platform/render/PixelMemory.h"
#include "platform/ui/UiImage.h"
#include "support/GameFixture.h"

namespace {

constexpr size_t kMiB = 1024 * 1024;

void Collect(const plat::Node& n, std::set<const plat::Picture*>& out) {
    if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture()) out.insert(im->picture().get());
    if (auto* s = n.GetComponent<plat::Sprite>(); s && s->picture()) out.insert(s->picture().get());
    for (const auto& c : n.children()) Collect(*c, out);
}

// The largest pictures of the scene, for a failure message.
std::string Largest(testing_support::GameFixture& f) {
    std::set<const plat::Picture*> pictures;
    Collect(*f.t.scene().worldRoot(), pictures);
    Collect(*f.t.scene().uiRoot(), pictures);
    std::vector<std::pair<size_t, std::string>> rows;
    for (const plat::Picture* p : pictures) {
        const size_t bytes = p->image.packed ? p->image.pixels.size() * 4 +
                                                   static_cast<size_t>(p->image.width) * p->image.height
                                             : p->image.pixels.size() * 4;
        rows.push_back(
            {bytes, p->name + " " + std::to_string(p->image.width) + "x" + std::to_string(p->image.height)});
    }
    std::sort(rows.rbegin(), rows.rend());
    std::string out = "all pixels " + std::to_string(plat::PixelBytes::Live() >> 10) + " KiB; largest:";
    for (size_t i = 0; i < rows.size() && i < 12; ++i)
        out += "\n  " + std::to_string(rows[i].first >> 10) + " KiB " + rows[i].second;
    return out;
}

// Frames as the window runs them: each one drawn when something changed.
void Play(testing_support::GameFixture& f, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
        f.Frames(1);
        f.t.rt->RenderIfChanged();
    }
}

void TapButton(testing_support::GameFixture& f, const std::string& handler) {
    const nlohmann::json b = f.Game()["buttons"][handler];
    ASSERT_FALSE(b.is_null()) << handler;
    f.t.Down(b["px"].get<float>(), b["py"].get<float>());
    Play(f, 1 / 60.);
    f.t.Up(b["px"].get<float>(), b["py"].get<float>());
    Play(f, 1 / 60.);
}

// On the home screen, before anything is drawn, the game holds the felt packed a byte a pixel (2 MB), the 52
// faces, the nine backs and the piles (6.3 MB) and the pieces of every screen and popup (8.5 MB, popups
// drawn at start so that they open at once): 16.8 MB in all. The bound leaves room for a little more art,
// not for the felt unpacked (6 MB more), another full-screen picture (8.1 MB), the popup panels drawn whole
// again (10 MB more) or the screens seldom opened drawn at the start.
TEST(PictureBudget, TheHomeScreenHoldsTheTableArtAndLittleElse) {
    testing_support::GameFixture f(7, GameData::eModeDraw::OneCard, 1080, 1920,
                                   testing_support::StartAt::Home);
    EXPECT_LT(plat::PixelBytes::Live(), 18 * kMiB) << Largest(f);
}

void CollectDrawnOnDemand(const plat::Node& n, std::vector<plat::PictureRef>& out) {
    if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture() && im->picture()->paint)
        out.push_back(im->picture());
    for (const auto& c : n.children()) CollectDrawnOnDemand(*c, out);
}

// The settings (their cards), the card-back chooser (its nine backs) and the map (its board) are drawn when
// they show, megabytes each at this size, and let go once they have faded out again.
TEST(PictureBudget, ScreensLeftLetGoOfTheirPictures) {
    testing_support::GameFixture f(7, GameData::eModeDraw::OneCard, 1080, 1920,
                                   testing_support::StartAt::Home);
    Play(f, 2);
    const struct {
        const char* open;
        const char* screen;
    } screens[] = {{"ButtonSettingClick", "Settings"},
                   {"OnCardPacksClick", "CardBacks"},
                   {"OnButtonArcadeClick", "Map"}};
    for (const auto& s : screens) {
        const size_t home = plat::PixelBytes::Live();
        TapButton(f, s.open);
        Play(f, 2);
        ASSERT_EQ(f.Game()["screen"], s.screen);
        plat::Node* root = f.t.scene().uiRoot()->Find(s.screen);
        ASSERT_NE(root, nullptr) << s.screen;
        std::vector<plat::PictureRef> lazy;
        CollectDrawnOnDemand(*root, lazy);
        ASSERT_FALSE(lazy.empty()) << s.screen;
        EXPECT_GT(plat::PixelBytes::Live(), home + 3 * kMiB) << s.screen << ": drawn when shown";
        TapButton(f, "OnBackClick");
        Play(f, 2);
        ASSERT_EQ(f.Game()["screen"], "Home");
        for (const plat::PictureRef& p : lazy) EXPECT_TRUE(p->image.Empty()) << s.screen << ": " << p->name;
        // The texts met on the screen stay in the compositor's cache a while: well under a megabyte.
        EXPECT_LT(plat::PixelBytes::Live(), home + kMiB) << s.screen << ": let go when left\n" << Largest(f);
    }
}

}  // namespace
