// Screen metrics, the background fit, the proportion keepers of interface elements, and UIManage.
#include "TableFixture.h"
#include "table/GameControl.h"
#include "table/UIHightDependence.h"
#include "table/UIManage.h"
#include "table/UIWidthDependence.h"

namespace table_test {
namespace {

plat::PictureRef Blank(float w, float h) {
    return plat::MakePicture("blank", plat::Image(4, 4), w, h);
}

// One screen and what it should give: scale is the expected card scale, bgScale the expected x
// scale of a background bgWorldWidth units wide.
struct Metrics {
    int width, height;
    float bgWorldWidth;
    float scale, bgScale;
};

TEST(ScreenMetrics, CardSizeFollowsTheScreenWidth) {
    plat::Log::SetEcho(false);
    // A card is an eighth of the screen wide at 100 pixels a unit: 1080 gives 10.8 / 8 = 1.35. The
    // background, 8 units wide, grows by the same factor to fill that screen, but at 720 pixels,
    // where 7.2 / 8 would be 0.9, it keeps scale 1.
    const Metrics cases[] = {
        {1080, 1920, 8.f, 1.35f, 1.35f}, {800, 1600, 8.f, 1.f, 1.f}, {720, 1280, 8.f, 0.9f, 1.f}};
    for (const Metrics& m : cases) {
        testing_support::TestRuntime t(m.width, m.height);
        plat::Scene& s = t.scene();
        auto* cardSprite = s.CreateNode("card")->AddComponent<plat::Sprite>(Blank(1.0f, 1.4f));
        auto* bg = s.CreateNode("bg")->AddComponent<plat::Sprite>(Blank(m.bgWorldWidth, 14.f));
        // The metrics are read without running a frame, so GameControl has to set them while it is
        // being added, after the card and background exist.
        s.CreateNode("control")->AddComponent<GameControl>(cardSprite, 1.0f, &s.camera(), bg);
        EXPECT_FLOAT_EQ(GameData::SCREEN_WIDTH, m.width);
        EXPECT_NEAR(GameData::CARD_SCALE, m.scale, 1e-5) << m.width;
        // The card picture is 1 unit wide, so its width in units equals its scale.
        EXPECT_NEAR(GameData::CARD_WIDTH, m.scale, 1e-5);
        EXPECT_NEAR(GameData::CARD_HEIGHT, 1.4f * m.scale, 1e-5);
        EXPECT_FLOAT_EQ(GameData::CARD_PADDING_HEIGHT, GameData::CARD_HEIGHT);
        EXPECT_NEAR(GameData::CARD_RATIO, 1.4f * m.scale / 3.5f, 1e-5);
        EXPECT_NEAR(GameData::CARDDRAW_RATIO, m.scale / 3.f, 1e-5);
        EXPECT_NEAR(s.camera().orthographicSize(), m.height / 200.f, 1e-5);
        EXPECT_NEAR(bg->node()->localScale().x, m.bgScale, 1e-5) << "background on " << m.width;
    }
    plat::Log::SetEcho(true);
}

TEST(ScreenMetrics, TheWorkedExample) {
    testing_support::TestRuntime t(1080, 1920);
    plat::Scene& s = t.scene();
    auto* cardSprite = s.CreateNode("card")->AddComponent<plat::Sprite>(Blank(1.0f, 1.4f));
    // With no background the other metrics still come out: 1.4 x 1.35 = 1.89 high, 1.89 / 3.5 =
    // 0.54 a step, 1.35 / 3 = 0.45 for drawn cards, 1920 / 200 = 9.6 for the camera.
    s.CreateNode("control")->AddComponent<GameControl>(cardSprite, 1.0f, &s.camera(), nullptr);
    EXPECT_NEAR(GameData::CARD_HEIGHT, 1.89, 1e-5);
    EXPECT_NEAR(GameData::CARD_RATIO, 0.54, 1e-5);
    EXPECT_NEAR(GameData::CARDDRAW_RATIO, 0.45, 1e-5);
    EXPECT_NEAR(s.camera().orthographicSize(), 9.6, 1e-5);
}

TEST(UiProportions, ElementsKeepTheirShareOfTheScreen) {
    // The square screen is half of 1920 on both axes, so the element following height and the one
    // following width both halve. Going by the 1080 side instead would give 960 / 1080, about
    // 0.89, and fail.
    testing_support::TestRuntime t(960, 960);
    plat::Scene& s = t.scene();
    plat::Node* tall = s.CreateUiNode("tall");
    auto* h = tall->AddComponent<UIHightDependence>();
    h->InitialRect = {50, -300, 200, 100};
    h->InitialScreen = {0, 0, 1080, 1920};
    plat::Node* wide = s.CreateUiNode("wide");
    auto* w = wide->AddComponent<UIWidthDependence>();
    w->InitialRect = {50, -300, 200, 100};
    w->InitialScreen = {0, 0, 1920, 1080};
    // Cleared only here; tall keeps the default and is fitted just once.
    w->CaclulcateOnlyOntStart = false;
    t.Frames(1);
    for (plat::Node* n : {tall, wide}) {
        EXPECT_NEAR(n->rect().size.x, 100, 1e-4) << n->name();
        EXPECT_NEAR(n->rect().size.y, 50, 1e-4) << n->name();
        EXPECT_NEAR(n->rect().anchoredPosition.x, 25, 1e-4) << n->name();
        EXPECT_NEAR(n->rect().anchoredPosition.y, -150, 1e-4) << n->name();
    }
    // Only the one that follows every frame undoes a change made by someone else.
    tall->SetSize({1, 1});
    wide->SetSize({1, 1});
    t.Frames(1);
    EXPECT_NEAR(tall->rect().size.x, 1, 1e-4);
    EXPECT_NEAR(wide->rect().size.x, 100, 1e-4);
}

using Manage = TableTest;

TEST_F(Manage, DrawModeChangesStartANewDealAndBadModesAreRefused) {
    Deal();
    UIManage& ui = *refs.uiManage;
    EXPECT_EQ(UIManage::GetInstance(), &ui);
    // Drawing from the stock leaves an undo step, which later tells whether a new deal was
    // prepared.
    TapStock();
    Wait(0.5);
    ASSERT_FALSE(model().m_Undo.empty());
    ui.SetModeDraw(7);
    EXPECT_EQ(GameData::MODEDRAW, GameData::eModeDraw::ThreeCard);
    EXPECT_FALSE(model().m_Undo.empty()) << "a refused mode starts nothing";
    ui.SetModeDraw(0);
    EXPECT_EQ(GameData::MODEDRAW, GameData::eModeDraw::OneCard);
    EXPECT_TRUE(model().m_Undo.empty()) << "a new deal was prepared";
    Wait(0.2);
    // Changing the mode only prepares the deal: the cards wait face down until CHIABAI runs.
    for (int v = 0; v < 52; ++v) EXPECT_FALSE(card(v).isFlip());
    ui.CHIABAI();
    Wait(2.6);
    EXPECT_TRUE(card(table().CardValues[0]).isFlip());
    // Empties the log so that the comparison below sees just the two lines these calls write.
    plat::Log::TakeRecent();
    ui.ShowWin();
    ui.ShowAutoWin();
    EXPECT_EQ(plat::Log::TakeRecent(), (std::vector<std::string>{"[info] ShowWin", "[info] ShowAutoWin"}));
}

}  // namespace
}  // namespace table_test
