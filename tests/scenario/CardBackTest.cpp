// The card-back chooser as a player meets it: what a fresh start offers, backs earned by arcade
// levels, the message for a back still locked, the choice kept across a restart, used by the first deal,
// and repainting the table at once mid-game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/Input.h"
#include "platform/LinkOpener.h"
#include "scenario/ArcadeSupport.h"
#include "support/Process.h"

using namespace testing_support;

namespace {

// The pictures of the face-down cards on the table and of the stock.
std::vector<std::string> DownPictures(ArcadeGame& g) {
    // Collects from the node dump, so it reports what is drawn rather than what the board data
    // says. A node counts when its path lies under World/ and its picture name begins with "back",
    // which leaves out the chooser's own pictures under Canvas.
    std::vector<std::string> out;
    const auto game = g.Game();
    for (auto& n : plat::DumpNodes(*g.t.rt)) {
        const std::string path = n["path"];
        if (path.rfind("World/", 0) != 0 || !n.contains("picture")) continue;
        const std::string pic = n["picture"];
        // rfind with position 0 can match only at the start, so this is a prefix test: "back3"
        // passes, a name with "back" further in does not.
        if (pic.rfind("back", 0) == 0) out.push_back(pic);
    }
    return out;
}

// Fails if one collected picture differs from the expected name.
void ExpectAllBacks(ArcadeGame& g, const std::string& picture) {
    const auto pics = DownPictures(g);
    // Columns are dealt with 0 to 6 cards face down, and 0+1+2+3+4+5+6 = 21; the stock adds at
    // least one. Without this lower bound an empty list would pass the loop below.
    EXPECT_GE(pics.size(), 21u + 1u) << "the 21 face-down cards of a deal and the stock";
    for (const std::string& p : pics) EXPECT_EQ(p, picture);
}

TEST(CardBacks, AFreshStartMarksTheFirstBackAndLocksTheOthers) {
    ArcadeGame g;
    OpenCardBacks(g);
    const auto backs = g.Game()["cardBacks"];
    ASSERT_EQ(backs.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backs[i]["index"], i);
        EXPECT_EQ(backs[i]["available"].get<bool>(), i == 0);
        EXPECT_EQ(backs[i]["chosen"].get<bool>(), i == 0);
        EXPECT_EQ(backs[i]["locked"].get<bool>(), i != 0);
        // Locked backs keep their button too, so a tap on one can be answered with the message.
        EXPECT_TRUE(g.Game()["buttons"].contains("OnCardBackClick(" + std::to_string(i) + ")"));
    }
}

// ProgressWon(15) wins levels 0 to 14 and leaves level 15 open but unwon, so exactly 15 count as
// cleared: enough for back 1, short of the 30 that back 2 asks for.
TEST(CardBacks, FifteenLevelsClearedEarnTheSecondBackAndTheThirdSaysThirty) {
    ArcadeGame g([](plat::SettingsStore& s) { s.SetString("USER_DATA", ProgressWon(15)); });
    OpenCardBacks(g);
    auto backs = g.Game()["cardBacks"];
    EXPECT_TRUE(backs[1]["available"].get<bool>());
    EXPECT_FALSE(backs[1]["locked"].get<bool>());
    EXPECT_EQ(g.store().GetInt("CardBack1"), 1);
    EXPECT_FALSE(backs[2]["available"].get<bool>());
    EXPECT_TRUE(backs[2]["locked"].get<bool>());
    // A back not yet earned has no key at all, not a key holding 0.
    EXPECT_FALSE(g.store().HasKey("CardBack2"));

    // Reading the sounds drains them, so the check after the tap sees only what the tap caused.
    g.Sounds();  // what played so far
    g.TapButton("OnCardBackClick(2)");
    g.Wait(0.5);
    auto game = g.Game();
    EXPECT_TRUE(g.HasPopup("PopUpMsgController"));
    EXPECT_TRUE(g.Sounds().empty()) << "a locked back gives no button sound";
    EXPECT_EQ(g.Text("Canvas/PopUpMsgController/Panel/Message"),
              "This cArd will unlock after clearing 30 Levels in arcarde mode !");
    // The panel also shows the message split over two lines; joined by one space they must give
    // the whole text, so no word is lost at the break.
    EXPECT_EQ(g.Text("Canvas/PopUpMsgController/Panel/Line0") + " " +
                  g.Text("Canvas/PopUpMsgController/Panel/Line1"),
              "This cArd will unlock after clearing 30 Levels in arcarde mode !");
    EXPECT_EQ(g.store().GetInt("CARD_BACK"), 0) << "nothing chosen";
    EXPECT_TRUE(game["cardBacks"][0]["chosen"].get<bool>());

    g.TapButton("OnButtonNotNowClick");
    g.Wait(0.5);
    EXPECT_FALSE(g.HasPopup("PopUpMsgController"));
    EXPECT_TRUE(g.Game()["isClickCard"].get<bool>()) << "the closing sequence lets input through again";

    g.TapButton("OnCardBackClick(1)");
    g.Wait(0.2);
    // The earlier dump is a snapshot and does not follow the game, so it is read again after the
    // tap.
    backs = g.Game()["cardBacks"];
    EXPECT_TRUE(backs[1]["chosen"].get<bool>());
    EXPECT_FALSE(backs[0]["chosen"].get<bool>());
    EXPECT_EQ(g.store().GetInt("CARD_BACK"), 1);
    // Sounds() drains the log as well, so calling it between the tap and this line would lose the
    // event. The event counts backs from one: index 1 is logged as 2.
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Card Back selected : 2"), events.end());
}

TEST(CardBacks, RateOnTheMessageOpensTheStorePageAndCloses) {
    ArcadeGame g;
    OpenCardBacks(g);
    // Nothing is won on a fresh store, so back 4 is locked; its message asks for 60 levels, as 30
    // are asked for back 2.
    g.TapButton("OnCardBackClick(4)");
    g.Wait(0.5);
    EXPECT_EQ(g.Text("Canvas/PopUpMsgController/Panel/Message"),
              "This cArd will unlock after clearing 60 Levels in arcarde mode !");
    g.TapButton("OnButtonRateClick");
    g.Wait(0.5);
    EXPECT_FALSE(g.HasPopup("PopUpMsgController"));
    EXPECT_FALSE(g.t.rt->links().TakeOpened().empty());
}

TEST(CardBacks, TheChosenBackIsKeptAcrossARestartAndDealtByTheFirstDeal) {
    const std::string dir = TempDir("card-backs");
    {
        // The inner block destroys the first game before the second one opens the same folder. 45
        // levels won are enough for back 3.
        ArcadeGame g([](plat::SettingsStore& s) { s.SetString("USER_DATA", ProgressWon(45)); }, dir);
        OpenCardBacks(g);
        g.TapButton("OnCardBackClick(3)");  // before any deal
        g.Wait(0.2);
        EXPECT_EQ(g.store().GetInt("CARD_BACK"), 3);
        g.TapButton("OnBackClick");
        // Leaving the chooser may bring an ad. CloseAd looks for one over at least ten frames and
        // simply returns when none shows.
        g.CloseAd();
        Settled(g, "Home");
        g.TapButton("OnButtonClassisClick");
        g.Dealt();
        ExpectAllBacks(g, "back3");
    }
    // No prepare function is passed this time, so the chosen back can only come from what the
    // first game left in the folder.
    ArcadeGame g({}, dir);
    OpenCardBacks(g);
    const auto backs = g.Game()["cardBacks"];
    for (int i = 0; i < 9; ++i) EXPECT_EQ(backs[i]["chosen"].get<bool>(), i == 3) << i;
    g.TapButton("OnBackClick");
    g.CloseAd();
    Settled(g, "Home");
    g.TapButton("OnButtonClassisClick");
    g.Dealt();
    ExpectAllBacks(g, "back3");
    std::filesystem::remove_all(dir);
}

TEST(CardBacks, ABackChosenMidGameRepaintsEveryFaceDownCardAtOnce) {
    // Stores the earned mark directly, so back 5 can be chosen without any arcade progress.
    ArcadeGame g([](plat::SettingsStore& s) { s.SetInt("CardBack5", 1); });
    Settled(g, "Home");
    g.TapButton("OnButtonClassisClick");
    g.Dealt();
    ExpectAllBacks(g, "back0");
    g.TapButton("OnButtonBackClick");
    g.CloseAd();
    OpenCardBacks(g);
    g.TapButton("OnCardBackClick(5)");
    // No wait comes before this check: the tap itself runs just two frames, and the dealt table
    // must already show the new back while the chooser is open.
    ExpectAllBacks(g, "back5");
}

TEST(CardBacks, TheDeviceBackLeadsToSettingsAndTheScreensBackHome) {
    ArcadeGame g;
    OpenCardBacks(g);
    // The key is only queued here; the frames run while waiting for the Settings screen let the
    // game take it.
    plat::Input::Get().QueueKey("escape");
    EXPECT_TRUE(Settled(g, "Settings"));
    // The first game has moved on to Settings, so the on-screen back button is tried from the
    // chooser of a second one.
    ArcadeGame h;
    OpenCardBacks(h);
    h.TapButton("OnBackClick");
    h.CloseAd();
    EXPECT_TRUE(Settled(h, "Home"));
}

}  // namespace
