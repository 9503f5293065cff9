// A restless player across every screen: home, the map and its levels, settings and its panels, the
// card-back chooser, the play screen and its popups, the rate prompt, the message popup, the full-screen
// ad, the back key, and a second start on the same data folder that continues the saved deal. It presses
// any button shown (taking touches or not), sometimes twice or two in one frame, sometimes the back key
// or a random point, sometimes a card, at random gaps, so that presses fall into cross-fades and into
// the opening and closing clips of popups. Now and then it lets everything come to rest and checks that
// one screen is shown, that something takes a press, that the board is whole, that what is stored is
// in range, and that a fresh deal can still be reached from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdManager.h"
#include "app/AdScreen.h"
#include "app/GameArea.h"
#include "engine/Compute.h"
#include "engine/Config.h"
#include "engine/DealText.h"
#include "engine/GameData.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Tweener.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/control/StateDump.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "play/DealSave.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "scenario/GreedyPlayer.h"
#include "shell/CardPackController.h"
#include "shell/HomeController.h"
#include "shell/LoadingController.h"
#include "shell/MapsController.h"
#include "shell/PopUpMsgController.h"
#include "shell/PopUpRateController.h"
#include "shell/ProgressText.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"
#include "support/BoardCheck.h"
#include "support/Process.h"
#include "support/TestRuntime.h"
#include "table/Table.h"

using nlohmann::json;
using testing_support::TestRuntime;

namespace {

// The whole game headless over a data folder of its own, with ads that load (so the full-screen ad
// shows); it can be ended and started again on the same folder.
class Session {
  public:
    explicit Session(uint64_t seed) : dir_(testing_support::TempDir("navigator")), seed_(seed) { Start(); }
    ~Session() {
        t.reset();
        ads::CurrentDeployment() = ads::DefaultDeployment();
        std::filesystem::remove_all(dir_);
    }

    // Ends this run of the game and starts the next one on the same data folder.
    void Start() {
        t.reset();
        t = std::make_unique<TestRuntime>(540, 960, dir_);
        ads::CurrentDeployment().adsFailLoads = false;
        plat::Random::Seed(seed_ + starts_++);
        app::RegisterScenes(*t->rt, app::GameOptions{});
        t->rt->LoadScene(app::kMainScene);
        t->Frames(1);
    }

    json Game() { return t->rt->gameState(); }
    void Frames(int n) { t->Frames(n); }
    void Tap(float x, float y) {
        t->Down(x, y);
        t->Frames(1);
        t->Up(x, y);
        t->Frames(1);
    }
    bool TapButton(const std::string& name) {
        const json g = Game();
        if (!g["buttons"].contains(name)) return false;
        Tap(g["buttons"][name]["px"].get<float>(), g["buttons"][name]["py"].get<float>());
        return true;
    }
    // The back key, never on the home screen: there it ends the game.
    bool Back() {
        SceneManager* sm = SceneManager::instance;
        if (sm && sm->HomeController && SceneManager::IsVisible(sm->HomeController->Alpha)) return false;
        plat::Input::Get().QueueKey("escape");
        t->Frames(1);
        return true;
    }

    std::unique_ptr<TestRuntime> t;

  private:
    std::string dir_;
    uint64_t seed_;
    int starts_ = 0;
};

// The clips playing on nodes that are switched on: one left on a node switched off mid-clip does not
// run, and the loop does not wait for it either.
void Playing(const plat::Node& n, std::string& out) {
    if (!n.activeSelf()) return;
    if (auto* a = n.GetComponent<plat::Animator>(); a && a->playing())
        out += " " + n.name() + ": " + a->current();
    for (const auto& c : n.children()) Playing(*c, out);
}

// What keeps the game from rest ("" when nothing): a clip plays, something flies or deals, or a
// full-screen ad covers the game.
std::string Busy(Session& s) {
    const Table* table = Table::m_Instance;
    if (plat::Animator::PlayingCount() > 0) {
        std::string clips;
        Playing(*s.t->scene().uiRoot(), clips);
        if (!clips.empty()) return "a clip plays:" + clips;
    }
    if (plat::Tweener::Get().Animating()) return "a tween runs";
    if (table && table->ChiaBai) return "dealing";
    // The celebration ends in the next deal, which is refused while the player is away from the table:
    // then its piles rest until New game.
    if (table && table->isShowAnimation && plat::Tweener::Get().Busy()) return "celebrating";
    // A deal asked for lands a moment later.
    const PlayGameController* play = PlayGameController::instance;
    if (table && play && play->isPlayGame && !table->isDealt) return "a deal to come";
    if (app::InterstitialShowing()) return "an ad shows";
    return "";
}

bool CloseShown() {
    auto* net = AdManager::Instance ? dynamic_cast<plat::SimulatedAdNetwork*>(AdManager::Instance->network())
                                    : nullptr;
    return net && net->closeButtonShown();
}

// Lets everything come to rest, closing a full-screen ad once its close button shows.
bool Settle(Session& s) {
    int quiet = 0;
    std::string why;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (app::InterstitialShowing() && CloseShown() && s.Game()["buttons"].contains("CloseInterstitial"))
            s.TapButton("CloseInterstitial");
        why = Busy(s);
        quiet = why.empty() ? quiet + 1 : 0;
        if (quiet >= 40) return true;  // also past the short delayed calls (the deal's start, a popup's)
        s.Frames(1);
    }
    ADD_FAILURE() << "still busy: " << why << "; " << s.Game()["screen"] << " " << s.Game()["popups"];
    return false;
}

// The screen groups, by the name the dump gives the screen.
std::vector<std::pair<std::string, plat::UiGroup*>> ScreenGroups() {
    SceneManager* sm = SceneManager::instance;
    return {{"Loading", sm->LoadingController ? sm->LoadingController->Loading : nullptr},
            {"Home", sm->HomeController ? sm->HomeController->Alpha : nullptr},
            {"Map", sm->mapsController ? sm->mapsController->map : nullptr},
            {"CardBacks", sm->CardPackController ? sm->CardPackController->CardBackController : nullptr},
            {"Settings", sm->SettingController ? sm->SettingController->Setting : nullptr},
            {"PlayGame", sm->PlayGameController ? sm->PlayGameController->PlayGame : nullptr}};
}

// The screens in place and taking touches: at any moment at most one, even mid-way through a change.
std::vector<std::string> ScreensIn() {
    std::vector<std::string> in;
    for (auto& [name, group] : ScreenGroups()) {
        if (!group) continue;
        const plat::Vec3 at = group->node()->localPosition();
        if (group->blocksTouches() && at.x == 0 && at.y == 0) in.push_back(name);
    }
    return in;
}

void CheckScreens(const json& g, const std::string& where) {
    SceneManager* sm = SceneManager::instance;
    ASSERT_NE(sm, nullptr) << where;
    std::string shown;
    int count = 0;
    for (auto& [name, group] : ScreenGroups()) {
        ASSERT_NE(group, nullptr) << name << " " << where;
        const float a = group->alpha();
        EXPECT_TRUE(a == 0.f || a == 1.f) << name << " rests at alpha " << a << " " << where;
        const plat::Vec3 at = group->node()->localPosition();
        const bool in = a == 1.f && group->blocksTouches() && at.x == 0 && at.y == 0;
        if (in) {
            ++count;
            shown = name;
        }
        // A screen out of view takes no touch and lies off the screen.
        if (a == 0.f) {
            EXPECT_FALSE(group->blocksTouches() && at.x == 0 && at.y == 0) << name << " " << where;
        }
    }
    EXPECT_EQ(count, 1) << "screens shown at rest " << where;
    EXPECT_EQ(g["screen"], shown) << where;
    EXPECT_NE(shown, "Loading") << where;
    for (plat::UiGroup* popup : {sm->PopUpMsgController ? sm->PopUpMsgController->Alpha : nullptr,
                                 sm->PopUpRateController ? sm->PopUpRateController->Alpha : nullptr,
                                 PopupController::instance ? PopupController::instance->Alpha : nullptr,
                                 sm->SettingController ? sm->SettingController->alpha : nullptr}) {
        if (!popup) continue;
        EXPECT_TRUE(popup->alpha() == 0.f || popup->alpha() == 1.f)
            << popup->node()->name() << " rests at alpha " << popup->alpha() << " " << where;
    }
    int live = 0;
    for (auto& [name, b] : g["buttons"].items()) live += b["interactable"].get<bool>();
    EXPECT_GT(live, 0) << "no button takes a press " << where << " " << g["buttons"];
    // On the play screen with nothing over it, the table takes cards and its buttons take presses.
    const Table* table = Table::m_Instance;
    if (shown == "PlayGame" && g["popups"].empty() && table && table->isDealt) {
        EXPECT_TRUE(Config::IsClickCard) << "the cards take no touch " << where;
        EXPECT_TRUE(g["buttons"]["NewGame"]["interactable"].get<bool>()) << where;
    }
}

void CheckTable(const json& g, const std::string& where) {
    const Table* table = Table::m_Instance;
    if (!table || g["cards"].size() != 52u) return;
    size_t home = 0;
    for (int f = 7; f < 11; ++f) home += g["collums"][f].size();
    if (!table->isDealt || home == 52 || table->isShowAnimation)
        testing_support::CheckCardsWhole(g, where);
    else
        testing_support::CheckBoard(g, where);
}

// What the game keeps in the store, each value within what the game itself writes.
void CheckStore(plat::SettingsStore& st, const std::string& where) {
    auto inRange = [&](const std::string& key, int lo, int hi) {
        if (!st.HasKey(key)) return;
        EXPECT_EQ(st.KindOf(key), plat::SettingsStore::Kind::Int) << key << " " << where;
        const int v = st.GetInt(key);
        EXPECT_TRUE(v >= lo && v <= hi) << key << " = " << v << " " << where;
    };
    ASSERT_TRUE(st.HasKey("GAME_MODE")) << where;
    const int mode = st.GetInt("GAME_MODE");
    EXPECT_TRUE(mode == 1 || mode == 3) << "GAME_MODE = " << mode << " " << where;
    EXPECT_EQ(static_cast<int>(GameData::MODEDRAW), mode == 1 ? 0 : 1) << where;
    inRange("CARD_BACK", 0, SceneManager::kCardBackCount - 1);
    EXPECT_EQ(st.GetInt("CardBack" + std::to_string(st.GetInt("CARD_BACK"))), 1)
        << "the chosen card back is one that is open " << where;
    EXPECT_EQ(st.GetInt("CardBack0"), 1) << where;
    for (int i = 0; i < SceneManager::kCardBackCount; ++i) inRange("CardBack" + std::to_string(i), 0, 1);
    inRange("LevelMax", 0, 240);
    inRange("LastActiveMap", 0, 11);
    inRange("Daily_Rate_Counter", 0, 2);
    inRange(PopUpRateController::KEY_IS_CLICK_RATE, 0, 1);
    inRange("ActiveSettingPanel", 0, 2);
    inRange("WINNABLE_DEALS", 0, 1);
    if (st.HasKey("Music")) {
        const float m = st.GetFloat("Music");
        EXPECT_TRUE(m >= 0.f && m <= 1.f) << "Music = " << m << " " << where;
    }
    int last = 0;
    for (int i = 1; i <= 3; ++i) {
        const std::string key = "TOP_SCORE" + std::to_string(i);
        const int v = st.GetInt(key);
        EXPECT_TRUE(v > 0 && v <= SceneManager::kEmptyTopScore) << key << " = " << v << " " << where;
        EXPECT_GE(v, last) << "the best times ascend " << where;
        last = v;
    }
    for (const std::string p : {"D1_", "D3_"}) {
        for (const char* name :
             {"Games Won", "Games Lost", "Shortest Wining Time", "Longest Wining Time", "Average Wining Time",
              "Fewest Wining Moves", "Most Wining Moves", "Wins Without Undo", "Highest Score"})
            inRange(p + name, 0, 2147483647);
        const int won = st.GetInt(p + "Games Won");
        EXPECT_LE(st.GetInt(p + "Wins Without Undo"), won) << p << " " << where;
        EXPECT_LE(st.GetInt(p + "Shortest Wining Time"), st.GetInt(p + "Longest Wining Time")) << p << where;
        EXPECT_LE(st.GetInt(p + "Fewest Wining Moves"), st.GetInt(p + "Most Wining Moves")) << p << where;
        if (won == 0) {
            EXPECT_EQ(st.GetInt(p + "Longest Wining Time"), 0) << p << " " << where;
        }
    }
    // The arcade progress: twelve maps of twenty, stars only on open levels, the first level open and
    // the one after a won level open too.
    progress_text::Maps maps;
    std::string why;
    ASSERT_TRUE(progress_text::Parse(st.GetString("USER_DATA"), maps, why)) << why << " " << where;
    ASSERT_EQ(maps.size(), 12u) << where;
    std::vector<std::shared_ptr<MapData>> levels;
    for (auto& [m, list] : maps) {
        EXPECT_EQ(list.size(), 20u) << "map " << m << " " << where;
        levels.insert(levels.end(), list.begin(), list.end());
    }
    ASSERT_FALSE(levels.empty());
    EXPECT_FALSE(levels[0]->IsLock) << where;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_TRUE(levels[i]->Star >= 0 && levels[i]->Star <= 3) << "level " << i << " " << where;
        if (levels[i]->Star > 0) {
            EXPECT_FALSE(levels[i]->IsLock) << "level " << i << " " << where;
            if (i + 1 < levels.size()) {
                EXPECT_FALSE(levels[i + 1]->IsLock) << "after level " << i << " " << where;
            }
        }
    }
    if (st.HasKey(DealSave::kKey)) {
        std::string whyNot;
        EXPECT_TRUE(DealText::Read(st.GetString(DealSave::kKey), &whyNot).has_value())
            << "the saved deal reads: " << whyNot << " " << where;
    }
}

// The answer that closes each popup, the one listed last lying on top.
const std::map<std::string, std::string>& Closers() {
    static const std::map<std::string, std::string> closers = {{"PopUpRateController", "OnButtonNotNowClick"},
                                                               {"PopUpMsgController", "OnButtonNotNowClick"},
                                                               {"PopupController", "OnButtonNextClick"},
                                                               {"AutoWinPopUp", "HideAutoPopUp"},
                                                               {"LosePopUp", "HideLosePopUp"},
                                                               {"NoWinNotice", "DismissNoWin"},
                                                               {"Poster", "PosterCloseClick"}};
    return closers;
}

// A tap at the button's place reaches it: nothing lies over it.
bool Reachable(Session& s, const json& g, const std::string& name) {
    if (!g["buttons"].contains(name)) return false;
    const auto& b = g["buttons"][name];
    plat::Node* hit = plat::Input::Get().HitTest(s.t->scene(), {b["px"].get<float>(), b["py"].get<float>()},
                                                 nullptr, nullptr);
    return hit && hit->name() == name;
}

// Closes the topmost popup whose closing button a tap reaches; false when none is. The result popup
// and the rate prompt stay up while the player is away from the play screen, under the screen shown.
bool CloseAPopup(Session& s, const std::string& where) {
    const json g = s.Game();
    for (auto p = g["popups"].rbegin(); p != g["popups"].rend(); ++p) {
        const auto closer = Closers().find(p->get<std::string>());
        EXPECT_NE(closer, Closers().end()) << *p << " " << where;
        if (closer != Closers().end() && Reachable(s, g, closer->second)) return s.TapButton(closer->second);
    }
    return false;
}

bool Fresh(const json& g) {
    return g["screen"] == "PlayGame" && g["stock"].size() == 24u && g["moveCount"].get<int>() == 0 &&
           g["cardFlip"] == json({0, 1, 2, 3, 4, 5, 6}) && g["popups"].empty();
}

// From wherever the game rests: popups closed, the back key up to the home screen, Classic, and a new
// deal (New game when Classic continues a deal in progress) that lies whole and takes touches.
void ExpectAFreshDeal(Session& s, const std::string& where) {
    for (int step = 0; step < 16; ++step) {
        ASSERT_TRUE(Settle(s)) << where;
        if (CloseAPopup(s, where)) continue;
        if (s.Game()["screen"] == "Home") break;
        ASSERT_TRUE(s.Back()) << where;
    }
    ASSERT_TRUE(Settle(s)) << where;
    ASSERT_EQ(s.Game()["screen"], "Home") << "the back key led home " << where << " " << s.Game()["popups"];
    ASSERT_TRUE(s.TapButton("OnButtonClassisClick")) << where;
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(Settle(s)) << where;
        const json g = s.Game();
        if (Fresh(g) || CloseAPopup(s, where)) continue;
        ASSERT_EQ(g["screen"], "PlayGame") << where;
        ASSERT_TRUE(s.TapButton("NewGame")) << where;
    }
    const json g = s.Game();
    ASSERT_TRUE(Fresh(g)) << "no fresh deal " << where << ": " << g["screen"] << " " << g["popups"]
                          << " moves " << g["moveCount"] << " stock " << g["stock"].size();
    EXPECT_EQ(g["mode"], "Classis") << where;
    testing_support::CheckBoard(g, where + ", the fresh deal", true);
    EXPECT_TRUE(Config::IsClickCard) << where;
}

// What the random player did, to tell that it went everywhere.
struct Reach {
    std::map<std::string, int> screens, popups, presses;
    int wins = 0, restarts = 0, backs = 0;
};

std::vector<const char*> Answers(const std::string& popup) {
    static const std::map<std::string, std::vector<const char*>> answers = {
        {"PopupController", {"OnButtonNextClick", "OnButtonRetryClick"}},
        {"PopUpRateController", {"OnButtonRateClick", "OnButtonNotNowClick"}},
        {"PopUpMsgController", {"OnButtonRateClick", "OnButtonNotNowClick"}},
        {"AutoWinPopUp", {"RunAutoWin", "HideAutoPopUp"}},
        {"LosePopUp", {"RunLose", "HideLosePopUp"}},
        {"NoWinNotice", {"NoWinUndo", "NoWinNewGame", "DismissNoWin"}},
        {"Interstitial", {"CloseInterstitial"}},
        {"Poster", {"PosterClick", "PosterCloseClick"}}};
    const auto it = answers.find(popup);
    return it == answers.end() ? std::vector<const char*>{} : it->second;
}

class Navigator {
  public:
    Navigator(Session& s, uint64_t seed, Reach& reach)
        : s_(s), rng_(static_cast<unsigned>(seed)), r_(reach) {}

    // The last actions, for the message of a failure.
    std::string Trail() const {
        std::string out;
        for (size_t i = trail_.size() > 30 ? trail_.size() - 30 : 0; i < trail_.size(); ++i)
            out += trail_[i] + "\n";
        return out;
    }

    void Act() {
        const json g = s_.Game();
        trail_.push_back(g["screen"].get<std::string>() + " " + g["popups"].dump() + ":");
        ++r_.screens[g["screen"].get<std::string>()];
        for (auto& p : g["popups"]) ++r_.popups[p.get<std::string>()];
        std::vector<std::string> names;
        for (auto& [name, b] : g["buttons"].items()) names.push_back(name);
        const bool table = g["screen"] == "PlayGame" && g["cards"].size() == 52u;
        // The buttons of the popups up, which a player mostly answers.
        std::vector<std::string> answers;
        for (auto& p : g["popups"])
            for (const char* name : Answers(p.get<std::string>()))
                if (g["buttons"].contains(name)) answers.push_back(name);
        const int pick = Roll(100);
        if (!answers.empty() && Roll(100) < 35) {
            Press(g, Any(answers));
        } else if (pick < 36 && !names.empty()) {
            std::string name = Any(names);
            if (name == "Banner") name = Any(names);  // always there: pressed less often
            Press(g, name);
        } else if (pick < 44 && !names.empty()) {  // the same button twice, at most a few frames apart
            const std::string name = Any(names);
            Press(g, name);
            s_.Frames(Roll(3));
            Press(s_.Game(), name);
        } else if (pick < 50 && !names.empty()) {  // two presses queued in one frame
            const std::string a = Any(names), b = Any(names);
            for (const std::string& name : {a, b}) {
                const auto& at = g["buttons"][name];
                s_.t->Down(at["px"].get<float>(), at["py"].get<float>());
                s_.t->Up(at["px"].get<float>(), at["py"].get<float>());
                ++r_.presses[name];
                Note(name);
            }
            Note("(one frame)");
            s_.Frames(1);
        } else if (pick < 57) {
            r_.backs += s_.Back();
            Note("back");
        } else if (pick < 62) {
            const float x = static_cast<float>(Roll(540)), y = static_cast<float>(Roll(960));
            Note("tap " + std::to_string(int(x)) + "," + std::to_string(int(y)));
            s_.Tap(x, y);
        } else if (pick < 65) {  // a sideways drag (it turns the map's page)
            const float x = static_cast<float>(60 + Roll(420)), y = static_cast<float>(200 + Roll(560));
            const float dx = Roll(2) ? 240.f : -240.f;
            Note("drag");
            s_.t->Down(x, y);
            s_.Frames(1);
            for (int k = 1; k <= 4; ++k) {
                s_.t->Move(x + dx * k / 4, y);
                s_.Frames(1);
            }
            s_.t->Up(x + dx, y);
            s_.Frames(1);
        } else if (pick < 88) {
            if (table)
                PlayACard(g);
            else if (!names.empty())
                Press(g, Any(names));
        } else if (pick < 90 && table && PlayGameController::instance) {
            // A win as the game declares it, with a believable clock: the result popup, the rate prompt,
            // the arcade's stars and next level.
            PlayGameController::instance->SetTime(40 + Roll(600));
            PlayGameController::instance->ShowWin();
            Note("win");
            ++r_.wins;
        } else if (pick == 90) {
            s_.Start();
            ++r_.restarts;
            Note("restart");
        }
        static constexpr int kGaps[] = {0, 0, 0, 1, 1, 2, 3, 5, 8, 12, 18, 25, 32, 40};
        const int gap = kGaps[Roll(std::size(kGaps))];
        Note("+" + std::to_string(gap));
        s_.Frames(gap);
    }

  private:
    int Roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    const std::string& Any(const std::vector<std::string>& names) { return names[Roll(names.size())]; }
    void Press(const json& g, const std::string& name) {
        if (!g["buttons"].contains(name)) return;
        ++r_.presses[name];
        Note(name);
        s_.Tap(g["buttons"][name]["px"].get<float>(), g["buttons"][name]["py"].get<float>());
    }
    void PlayACard(const json& g) {
        const float halfHeight = s_.t->scene().screenWidth() / 8.f * 1.4f / 2.f;
        const auto m = testing_support::ChooseMove(g);
        if (m.kind == testing_support::Move::TapCard && Roll(4)) {
            const auto& c = g["cards"][m.card];
            Note("card " + std::to_string(m.card));
            s_.Tap(c["px"].get<float>(), c["py"].get<float>() - halfHeight + 10.f);
        } else if (g.contains("stockPx")) {
            Note("stock");
            s_.Tap(g["stockPx"][0].get<float>(), g["stockPx"][1].get<float>());
        }
    }

    void Note(const std::string& what) { trail_.back() += " " + what; }

    Session& s_;
    std::vector<std::string> trail_;
    std::mt19937 rng_;
    Reach& r_;
};

TEST(RandomNavigation, EveryScreenStaysWholeAndLeadsOnWhateverIsPressedAndWhen) {
    Reach reach;
    for (uint64_t seed : {3u, 12u, 29u, 41u, 77u, 90u, 123u, 256u}) {
        Session s(seed);
        ASSERT_TRUE(Settle(s));
        Navigator player(s, seed, reach);
        for (int step = 0; step < 400; ++step) {
            player.Act();
            if (const auto in = ScreensIn(); in.size() > 1) {
                ADD_FAILURE() << "screens in place at once: " << json(in) << " seed " << seed << " step "
                              << step << "; the last actions:\n"
                              << player.Trail();
                return;
            }
            if (step % 20 != 19) continue;
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            if (!Settle(s)) {
                std::cout << "never came to rest " << where << "; the last actions:\n" << player.Trail();
                return;
            }
            const json g = s.Game();
            CheckScreens(g, where);
            CheckTable(g, where);
            CheckStore(s.t->rt->store(), where);
            if (step % 100 == 99) ExpectAFreshDeal(s, where);
            if (::testing::Test::HasFailure()) {
                std::cout << "the last actions:\n" << player.Trail();
                return;
            }
        }
        ExpectAFreshDeal(s, "seed " + std::to_string(seed) + ", the end");
        if (::testing::Test::HasFailure()) return;
    }
    std::string seen;
    for (auto& [name, n] : reach.screens) seen += name + " " + std::to_string(n) + ", ";
    for (auto& [name, n] : reach.popups) seen += name + " " + std::to_string(n) + ", ";
    // The player went everywhere: each screen and the main popups were met along the way.
    for (const char* screen : {"Home", "Map", "CardBacks", "Settings", "PlayGame"})
        EXPECT_GT(reach.screens[screen], 0) << screen << "; seen: " << seen;
    for (const char* popup : {"PopupController", "Interstitial"})
        EXPECT_GT(reach.popups[popup], 0) << popup << "; seen: " << seen;
    EXPECT_GT(reach.presses["OnButtonNextClick"] + reach.presses["OnButtonRetryClick"], 0) << seen;
    EXPECT_GT(reach.restarts, 0);
    EXPECT_GT(reach.backs, 20);
    std::cout << "seen: " << seen << "wins " << reach.wins << ", restarts " << reach.restarts << std::endl;
}

// Short fixed sequences the random player found, from the home screen at rest: a button name pressed
// or the back key, then a gap of frames. Each must end on one screen at rest that leads on.
struct Sequence {
    const char* name;
    std::vector<std::pair<std::string, int>> steps;
    bool atStart = false;          // from the first frame of the main scene, under the loading overlay
    const char* endsOn = nullptr;  // the screen it must end on, where that matters
};

class FoundSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(FoundSequence, EndsOnOneScreenThatLeadsOn) {
    Session s(5);
    if (!GetParam().atStart) {
        ASSERT_TRUE(Settle(s));
        ASSERT_EQ(s.Game()["screen"], "Home");
    }
    for (const auto& [what, gap] : GetParam().steps) {
        if (what == "back")
            ASSERT_TRUE(s.Back()) << "the back key on the home screen ends the game";
        else
            ASSERT_TRUE(s.TapButton(what)) << what << " is not shown on " << s.Game()["screen"];
        s.Frames(gap);
        ASSERT_LE(ScreensIn().size(), 1u) << json(ScreensIn()) << " after " << what;
    }
    ASSERT_TRUE(Settle(s));
    const json g = s.Game();
    if (GetParam().endsOn) EXPECT_EQ(g["screen"], GetParam().endsOn);
    CheckScreens(g, GetParam().name);
    CheckStore(s.t->rt->store(), GetParam().name);
    ExpectAFreshDeal(s, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, FoundSequence,
    ::testing::Values(
        Sequence{"TwoHomeButtonsInOneFade", {{"OnButtonArcadeClick", 2}, {"ButtonSettingClick", 0}}},
        Sequence{"BackAsHomeFadesOut", {{"ButtonSettingClick", 8}, {"back", 0}}},
        Sequence{"BackAsSettingsFadesIn", {{"ButtonSettingClick", 17}, {"back", 0}}},
        Sequence{"ClassicAsHomeFadesOut", {{"ButtonSettingClick", 1}, {"OnButtonClassisClick", 0}}},
        Sequence{"BackUnderTheLoadingOverlay", {{"back", 40}, {"back", 40}}, true},
        Sequence{"BackFromCardBacksAfterATable",
                 {{"OnButtonClassisClick", 240},
                  {"OnSettingClick", 60},
                  {"OnBackClick", 60},
                  {"OnButtonBackClick", 400},  // the ad's close shows after a while
                  {"CloseInterstitial", 30},
                  {"OnCardPacksClick", 60},
                  {"back", 60},
                  {"back", 60}},
                 false,
                 "Home"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
