// Every analytics event at its moment in a played session: the events each step adds, in the dump and
// as JSON lines in analytics.jsonl of the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/AdsGame.h"
#include "platform/Input.h"
#include "platform/analytics/Digest.h"
#include "play/PlayGameController.h"
#include "shell/CardPackController.h"
#include "shell/SceneManager.h"

using testing_support::AdsGame;

namespace {
// Dereferences the scene manager's static instance with no null check, so an AdsGame must already
// be running. The wait gives the way back time to play out before the caller looks at anything.
void Back(AdsGame& g) {
    SceneManager::instance->OnButtonBackNativeClick();
    g.Wait(1);
}
}  // namespace

// All steps share one game, so this is a single session and not a set of independent cases. A step
// that fails can make the later ones fail too, so read the first failing trace.
TEST(Analytics, EveryEventIsLoggedAtItsMoment) {
    ads::Deployment d = ads::DefaultDeployment();
    d.adsFailLoads = true;  // no interstitial covers the buttons
    AdsGame g(d);
    using Names = std::vector<std::string>;
    struct Step {
        const char* what;
        std::function<void()> act;
        // Compared exactly: an extra, missing or reordered name fails the step, and an empty list
        // asserts that the step logs nothing.
        Names events;  // what the step adds, in order
    };
    // Each act starts from the screen or deal the one before it left, so steps can't be reordered
    // freely: "card backs" taps a button that "map back" has to return to first. An ASSERT inside
    // an act leaves only that lambda, and the loop still goes on to compare the events.
    const Step steps[] = {
        {"start", [&] { ASSERT_TRUE(g.WaitForScreen("Home")); }, {"Draw 1 Card", "Main Screen"}},
        {"rate", [&] { g.TapButton("OnButtonRateUSClick"); }, {"Thumbs Up Gameplay"}},
        {"settings",
         [&] {
             g.TapButton("ButtonSettingClick");
             g.Wait(1);
         },
         {"Draw 1 Card", "Settings"}},
        {"back home", [&] { Back(g); }, {}},
        {"arcade",
         [&] {
             g.TapButton("OnButtonArcadeClick");
             g.Wait(1);
         },
         {"Arcade Level : 1", "Arcade Game Play"}},
        {"map back",
         [&] {
             g.TapButton("OnBackClick");
             g.Wait(1);
         },
         {}},
        {"card backs",
         [&] {
             g.TapButton("OnCardPacksClick");
             g.Wait(1);
             // The first back, chosen as its item's press does (the items are made from a template).
             CardPackController* backs = SceneManager::instance->CardPackController;
             // Guards the index 0 used on the next line.
             ASSERT_FALSE(backs->CardBackItemController.empty());
             backs->OnCardBackClick(backs->CardBackItemController[0]);
             g.Wait(0.5);
         },
         {"Card Back selected : 1"}},
        {"card backs back",
         [&] {
             // The event for choosing card backs is expected on leaving the screen; the step
             // before, which opens it, lists only the selection.
             g.TapButton("OnBackClick");
             g.Wait(1);
         },
         {"Choose Card Backs"}},
        {"classic",
         [&] {
             g.TapButton("OnButtonClassisClick");
             // Both edges of the flag are awaited. Waiting for false alone could succeed before
             // the deal has even begun.
             ASSERT_TRUE(g.WaitFor([](const nlohmann::json& s) { return s["chiaBai"] == true; }));
             ASSERT_TRUE(g.WaitFor([](const nlohmann::json& s) { return s["chiaBai"] == false; }));
         },
         {"Classic Game Play"}},
        {"hint",
         [&] {
             g.TapButton("Hint");
             g.Wait(1);
         },
         {"Hints Button Gameplay"}},
        {"undo",
         [&] {
             // The stock's position is read from the state at this moment, so the tap doesn't
             // depend on a fixed layout.
             const nlohmann::json st = g.Game();
             g.Tap(st["stockPx"][0].get<float>(), st["stockPx"][1].get<float>());  // something to take back
             g.Wait(1);
             g.TapButton("Undo");
             g.Wait(1);
         },
         {"Undo Button Gameplay"}},
        {"auto-win offer",
         [&] {
             // The popup is raised directly on the controller, with no need to play a deal that
             // far, and closed again so that it doesn't cover the next step.
             PlayGameController::instance->ShowAutoWin();
             g.Wait(0.5);
             g.TapButton("HideAutoPopUp");
             g.Wait(0.5);
         },
         {"Auto Win"}},
        {"loss",
         [&] {
             PlayGameController::instance->ShowLose();
             g.Wait(0.5);
             g.TapButton("HideLosePopUp");
             g.Wait(0.5);
         },
         {"You Lose"}},
        {"win", [&] { PlayGameController::instance->ShowWin(); }, {"You Win"}},
        {"rate prompt", [&] { g.Wait(2.5); }, {"Rate"}},
    };
    Names all;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // An index and not an iterator, because the vector may reallocate while the step adds
        // events. With 2 events before "rate", the slice compared starts at index 2 and must hold
        // one name.
        const size_t before = g.events.size();
        s.act();
        // The returned state is dropped; the call is made for its effect on the harness before
        // g.events is read.
        g.Game();
        EXPECT_EQ(Names(g.events.begin() + before, g.events.end()), s.events);
        all.insert(all.end(), s.events.begin(), s.events.end());
    }
    // Checks the file against the expected names of all steps joined, 16 in order, so an event
    // that reached memory but not the file fails here.
    EXPECT_EQ(g.FileEvents(), all);
    // Each line carries the name and a UTC time.
    plat::Log::Flush();
    std::ifstream in(g.dir + "/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto j = nlohmann::json::parse(line);
    // Exactly two fields, so adding one to the line format breaks this on purpose.
    EXPECT_EQ(j.size(), 2u);
    // Only the length is compared, 24 characters; the sample text stands for the format and its
    // value doesn't matter.
    EXPECT_EQ(j["time"].get<std::string>().size(), std::string("2026-01-01T00:00:00.000Z").size());
}

// The advertising identifier is personal data: neither the log nor the analytics file holds it, only
// a short digest of it.
TEST(Analytics, TheAdvertisingIdentifierIsNeverWrittenInClear) {
    AdsGame g;
    ASSERT_TRUE(g.WaitForScreen("Home"));
    g.TapButton("OnButtonClassisClick");
    g.Wait(3);
    const std::string id = g.Network()->AdvertisingId();
    // Must hold before the searches below: find of an empty text matches every line at position 0,
    // and the 8-character prefix needs a long enough identifier.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(g.Network()->userId(), id) << "the network still gets it as the user identifier";
    for (const std::string& line : g.LogLines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    // Not even a part of it long enough to pick it out.
    for (const std::string& line : g.LogLines())
        EXPECT_EQ(line.find(id.substr(0, 8)), std::string::npos) << line;
    EXPECT_TRUE(g.Logged("Advertising id digest: " + plat::ShortDigest(id)));
    // Both files are searched as raw text, so the prefix would be found in whatever field it
    // stood.
    std::stringstream file;
    plat::Log::Flush();
    file << std::ifstream(g.dir + "/analytics.jsonl").rdbuf()
         << std::ifstream(g.dir + "/solitaire.log").rdbuf();
    EXPECT_EQ(file.str().find(id.substr(0, 8)), std::string::npos);
}

// The first two inputs have well-known SHA-256 results. The 1000-byte input spans several 64-byte
// blocks, and only the length of its result is checked. ShortDigest is the first 12 of the 64 hex
// digits.
TEST(Analytics, DigestIsSha256) {
    EXPECT_EQ(plat::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(plat::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(plat::Sha256Hex(std::string(1000, 'a')).size(), 64u);
    EXPECT_EQ(plat::ShortDigest("abc"), "ba7816bf8f01");
}
