// The shell's screens on phones and a tablet: every text at least 18 design pixels and inside its box,
// every button at least 72 x 72 design pixels and inside the window, on the loading overlay, home, every
// panel of the settings and the card-back chooser.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Node.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "shell/ScreensFixture.h"

namespace {

using testing_support::ScreensGame;

void Walk(plat::Node& n, const std::function<void(plat::Node&)>& fn) {
    if (!n.activeSelf()) return;
    fn(n);
    for (auto& c : n.children()) Walk(*c, fn);
}

// Checks what is shown now: nodes at their place in the window with some alpha.
int CheckShown(testing_support::GameFixture& g, const std::string& where) {
    plat::Scene& s = g.t.scene();
    const float u = s.screenWidth() / 540.f;
    int checked = 0;
    Walk(*s.uiRoot(), [&](plat::Node& n) {
        if (n.EffectiveAlpha() <= 0.01f) return;
        const plat::Rect r = n.CanvasRect();
        if (r.x > s.screenWidth() || r.y > s.screenHeight() || r.x + r.width < 0 || r.y + r.height < 0)
            return;
        // The play screen and the map have tests of their own.
        for (const char* other : {"Canvas/PlayGame", "Canvas/Map"})
            if (n.Path().find(other) == 0) return;
        if (auto* t = n.GetComponent<plat::UiText>(); t && !t->text().empty()) {
            ++checked;
            EXPECT_GE(t->fontPx() / u, 18.f - 0.01f) << where << " " << n.Path() << " '" << t->text() << "'";
            const float w = plat::MeasureText(t->text(), t->fontPx() * n.WorldScale().y, t->bold());
            EXPECT_LE(w, r.width + 0.5f) << where << " " << n.Path() << " '" << t->text() << "' overflows";
            EXPECT_GE(r.x, -0.5f) << where << " " << n.Path();
            EXPECT_LE(r.x + r.width, s.screenWidth() + 0.5f) << where << " " << n.Path();
        }
        if (n.GetComponent<plat::UiButton>()) {
            ++checked;
            EXPECT_GE(r.width / u, 72.f - 0.01f) << where << " " << n.Path();
            EXPECT_GE(r.height / u, 72.f - 0.01f) << where << " " << n.Path();
            EXPECT_GE(r.x, -0.5f) << where << " " << n.Path();
            EXPECT_GE(r.y, -0.5f) << where << " " << n.Path();
            EXPECT_LE(r.x + r.width, s.screenWidth() + 0.5f) << where << " " << n.Path();
            EXPECT_LE(r.y + r.height, s.screenHeight() + 0.5f) << where << " " << n.Path();
        }
    });
    return checked;
}

// Nothing on the home screen lies over anything else: the title, its subtitle, the fan of aces, the
// buttons and the banner strip stand apart from each other, top to bottom.
void CheckHomeStacking(testing_support::GameFixture& g, const std::string& where) {
    plat::Node* home = g.t.scene().uiRoot()->Find("Home");
    ASSERT_NE(home, nullptr);
    auto top = [](plat::Node* n) { return n->CanvasRect().y + n->CanvasRect().height; };
    auto bottom = [](plat::Node* n) { return n->CanvasRect().y; };
    plat::Node* subtitle = home->Find("Subtitle");
    plat::Node* classic = home->Find("OnButtonClassisClick");
    plat::Node* arcade = home->Find("OnButtonArcadeClick");
    plat::Node* settings = home->Find("ButtonSettingClick");
    ASSERT_TRUE(subtitle && classic && arcade && settings);
    for (int i = 0; i < 4; ++i) {
        plat::Node* ace = home->Find("Ace" + std::to_string(i));
        ASSERT_NE(ace, nullptr);
        EXPECT_LT(top(ace), bottom(subtitle)) << where << " ace " << i << " under the subtitle";
        EXPECT_GT(bottom(ace), top(classic)) << where << " ace " << i << " over the Classic button";
    }
    EXPECT_GT(bottom(classic), top(arcade)) << where;
    EXPECT_GT(bottom(arcade), top(settings)) << where;
    const nlohmann::json game = g.Game();  // the loop below must not outlive it
    for (auto& [name, b] : game["buttons"].items())
        if (name == "Banner")
            EXPECT_GT(bottom(settings), g.t.scene().screenHeight() - b["py"].get<float>())
                << where << " the banner";
}

TEST(ScreenDesign, TextsFitTheirBoxesAndButtonsTakeAFingerOnEveryScreen) {
    struct Step {
        const char* press;  // nullptr: check the screen as it is; "": the back key
        const char* name;
    };
    const std::vector<Step> steps = {{nullptr, "home"},
                                     {"ButtonSettingClick", "settings"},
                                     {"StatsClick", "statistics"},
                                     {"GetGameData(1)", "statistics, draw 3"},
                                     {"RulesClick", "rules"},
                                     {"NextRulesPage", "rules, page 2"},
                                     {"NextRulesPage", "rules, page 3"},
                                     {"NextRulesPage", "rules, page 4"},
                                     {"OnBackClick", "home again"},
                                     {"OnCardPacksClick", "card backs"},
                                     {"", "settings, after the card backs"},  // where the back key goes
                                     {"", "home, the third time"}};
    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}, {1440, 2560}, {1536, 2048}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        {
            // The loading overlay, in a game of its own that has only just started.
            testing_support::GameFixture start(5, GameData::eModeDraw::OneCard, w, h,
                                               testing_support::StartAt::MainScene);
            start.Frames(2);
            ASSERT_EQ(start.Game()["screen"], "Loading");
            EXPECT_GE(CheckShown(start, size + " loading"), 2);
        }
        ScreensGame g(5, w, h);
        CheckHomeStacking(g, size);
        for (const Step& s : steps) {
            if (s.press && *s.press)
                g.Press(s.press);
            else if (s.press)
                g.Back();
            EXPECT_GE(CheckShown(g, size + " " + s.name), 4) << size << " " << s.name;
        }
        // Every page of the rules, however many the height gives.
        g.Press("ButtonSettingClick");
        for (int page = 0; page < 12 && g.Game()["buttons"]["NextRulesPage"]["interactable"].get<bool>();
             ++page) {
            g.Press("NextRulesPage");
            CheckShown(g, size + " rules page " + std::to_string(page + 2));
        }
    }
}

}  // namespace
