/*
 * Fills, opens and closes the result panel of a won deal. ShowPopup branches on the game mode,
 * lays the texts or stars, and writes the win records last. Closing runs as a timer sequence that
 * parks the panel out of view and resets it for the next win. Card touches are switched off
 * through Config::IsClickCard at opening and come back only when that sequence ends. Timer ids are
 * kept so that a reopening cancels a pending close, and a close cancels a rate prompt that is
 * still waiting.
 */
#include "play/PopupController.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "engine/GameData.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Timers.h"
#include "platform/render/Compositor.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiText.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "shell/PopUpRateController.h"
#include "shell/SceneManager.h"
#include "table/Table.h"

PopupController* PopupController::instance = nullptr;

namespace {
// The hidden popup is moved this far on both axes instead of being deactivated, so its nodes stay
// active and can have their texts laid early.
constexpr float kHiddenOffset = 10000.f;

plat::SettingsStore& Store() {
    return plat::Runtime::Get()->store();
}
AudioController* Audio() {
    return AudioController::instance;
}
void Show(plat::Node* n, bool on) {
    if (n) n->SetActive(on);
}
void Interstitial() {
    if (AdManager::Instance) AdManager::Instance->ShowInterestial();
}
}  // namespace

PopupController::~PopupController() {
    // The closing step captures this, so a sequence that outlived the component would write to a
    // destroyed object.
    plat::Timers::Get().CancelOwned(this);
    if (instance == this) instance = nullptr;
}

void PopupController::Awake() {
    instance = this;
}

void PopupController::ShowPopup(int time) {
    // Reopening while the last close still runs must drop its final step, which would otherwise
    // turn the panel transparent and move it away after it was shown.
    plat::Timers::Get().Cancel(closing_);
    shown_ = true;
    if (Alpha) {
        Alpha->SetAlpha(1);
        Alpha->SetBlocksTouches(true);
    }
    Show(Panel, true);
    node()->SetLocalPosition({0, 0, 0});
    SceneManager* sm = SceneManager::instance;
    // Without a scene manager the classic layout is used with an empty list, so only this game's
    // time is laid.
    if (sm && sm->m_GameMode == SceneManager::eGameMode::Arcade)
        ShowPopUpModeArcade(time);
    else
        ShowPopUpModeClassis(time, sm ? sm->GetTopScore() : std::vector<int>{});
    Config::IsClickCard = false;
    if (auto* a = node()->GetComponent<plat::Animator>()) a->Play("Open");
    SaveRecords();
}

// The best times arrive as a list taken before SaveGame is called, so the rows show the standings
// as they were when the popup opened.
void PopupController::ShowPopUpModeClassis(int time, const std::vector<int>& topscore) {
    if (Retry) Retry->node()->SetActive(false);
    Show(TopScore, true);
    LayClassicTexts(time, topscore);
    if (PlayGameController::instance) PlayGameController::instance->SaveGame();

    SceneManager* sm = SceneManager::instance;
    // One unit of the allowance is spent for each classic win that gets a prompt and is stored at
    // once. HidePopup relies on rateFromDailyAllowance_ to know that a unit can be given back.
    if (sm && sm->counterRateDaily > 0 && PopUpRateController::NotRatedYet()) {
        --sm->counterRateDaily;
        Store().SetInt("Daily_Rate_Counter", sm->counterRateDaily);
        showRatePop();
        // This has to follow showRatePop, which clears the flag. Set earlier, it would be lost and
        // a cancelled prompt would not be refunded.
        rateFromDailyAllowance_ = true;
    } else {
        Interstitial();
    }
}

void PopupController::ShowPopUpModeArcade(int time) {
    Show(Stars, true);
    if (Retry) Retry->node()->SetActive(true);
    Show(Star[0], true);
    // The first star is unconditional and the limits are exclusive. If TIMERATE were 60, 119
    // seconds would give three stars, 120 to 179 two, and 180 or more one.
    if (time < 2 * GameData::TIMERATE) {
        Show(Star[1], true);
        Show(Star[2], true);
    } else if (time < 3 * GameData::TIMERATE) {
        Show(Star[1], true);
    }
    const int level = LevelShown();
    LayText(Level, "Level " + std::to_string(level));
    SceneManager* sm = SceneManager::instance;
    const int every = sm ? sm->NumberLevelShowPopUp : 20;
    // The prompt comes on multiples of the interval: with the fallback of 20, at levels 20, 40 and
    // so on. Testing every > 0 first keeps the remainder from dividing by zero.
    if (level >= 1 && every > 0 && level % every == 0 && PopUpRateController::NotRatedYet())
        showRatePop();
    else
        Interstitial();
}

int PopupController::LevelShown() {
    SceneManager* sm = SceneManager::instance;
    // The shown number is one above CurrentLevel, capped at the total. With 5 maps of 20 levels,
    // CurrentLevel 99 shows 100, and 100 still shows 100.
    return sm ? std::min(sm->CurrentLevel + 1, sm->MapNumber * sm->LevelPerMap) : 1;
}

void PopupController::LayText(plat::UiText* text, const std::string& value) {
    // An unchanged text is left untouched, so what LayTextsAhead prepared is still valid when the
    // popup opens with the same figures.
    if (!text || text->text() == value) return;
    // The text it replaces will not show again: whatever was drawn of it beside is let go of, also when
    // opening finds a figure changed since the offer laid it.
    plat::Compositor::LetGoOfHiddenText(*text);
    text->SetText(value);
}

void PopupController::LayClassicTexts(int time, const std::vector<int>& topscore) {
    char buf[64];
    for (size_t i = 0; i < topscore.size() && i < Top.size(); ++i) {
        const int t = topscore[i];
        // An empty place is skipped, which leaves that row's present text as it is. A best time of
        // 125 seconds in the first place becomes "TOP 1   2:05".
        if (t == SceneManager::kEmptyTopScore) continue;
        std::snprintf(buf, sizeof buf, "TOP %zu   %d:%02d", i + 1, t / 60, t % 60);
        LayText(Top[i], buf);
    }
    std::snprintf(buf, sizeof buf, "Your Time : %d : %02d", time / 60, time % 60);
    LayText(YourScore, buf);
}

void PopupController::LayTextsAhead(int time) {
    // Once the popup is open its texts belong to the win being shown and must not be replaced.
    if (shown_) return;
    SceneManager* sm = SceneManager::instance;
    if (sm && sm->m_GameMode == SceneManager::eGameMode::Arcade)
        LayText(Level, "Level " + std::to_string(LevelShown()));
    else
        LayClassicTexts(time, sm ? sm->GetTopScore() : std::vector<int>{});
    if (textsBeside) plat::Compositor::PrepareHiddenTextsBeside(*node());
}

// Adds this win to the statistics of the prefix the scene manager gives, or writes nothing if
// either controller is absent. "Average Wining Time" holds a running sum, not a mean: wins of 90
// and 150 seconds leave 240, to be divided by the games won.
void PopupController::SaveRecords() {
    PlayGameController* p = PlayGameController::instance;
    SceneManager* sm = SceneManager::instance;
    if (!p || !sm) return;
    plat::SettingsStore& s = Store();
    const std::string pre = sm->StatsPrefix();
    const int T = p->m_Time, M = p->m_MoveCount;
    auto get = [&](const char* name) { return s.GetInt(pre + name); };
    auto set = [&](const char* name, int v) { s.SetInt(pre + name, v); };
    set("Games Won", get("Games Won") + 1);
    // A stored zero means that nothing is recorded yet, so the first win sets both the lower and
    // the upper bound. The same holds for the moves below.
    if (get("Shortest Wining Time") == 0 || get("Shortest Wining Time") > T) set("Shortest Wining Time", T);
    if (get("Longest Wining Time") == 0 || get("Longest Wining Time") < T) set("Longest Wining Time", T);
    set("Average Wining Time", get("Average Wining Time") + T);
    if (get("Fewest Wining Moves") == 0 || get("Fewest Wining Moves") > M) set("Fewest Wining Moves", M);
    if (get("Most Wining Moves") == 0 || get("Most Wining Moves") < M) set("Most Wining Moves", M);
    // Counted per deal: a win in which the undo button was never pressed.
    if (!p->isUndoPressed) set("Wins Without Undo", get("Wins Without Undo") + 1);
}

void PopupController::HidePopup() {
    // A prompt still waiting would open over the celebration and swallow the next deal: it is dropped,
    // and the day's allowance gets back what it gave for it.
    if (ratePending_ && plat::Timers::Get().IsRunning(ratePending_)) {
        plat::Timers::Get().Cancel(ratePending_);
        SceneManager* sm = SceneManager::instance;
        if (sm && rateFromDailyAllowance_) {
            ++sm->counterRateDaily;
            Store().SetInt("Daily_Rate_Counter", sm->counterRateDaily);
        }
    }
    // Both fields are cleared even when the prompt has already opened, so a second call cannot
    // refund the same unit again.
    ratePending_ = 0;
    rateFromDailyAllowance_ = false;
    WaitTime();
}

// The popup counts as not shown from the start of the close, although it stays visible until the
// clip ends. Without an animator the wait is zero seconds.
void PopupController::WaitTime() {
    shown_ = false;
    float length = 0;
    if (auto* a = node()->GetComponent<plat::Animator>()) {
        a->Play("Close");
        length = a->ClipLength("Close");
    }
    // A repeated close replaces the earlier sequence, so the final step runs once, timed from the
    // latest call.
    plat::Timers::Get().Cancel(closing_);
    closing_ = plat::Timers::Get()
                   .StartSequence(this)
                   .WaitRealtime(length)
                   .Do([this] {
                       if (Alpha) {
                           Alpha->SetAlpha(0);
                           Alpha->SetBlocksTouches(false);
                       }
                       Show(Panel, true);
                       Show(Stars, false);
                       Show(TopScore, false);
                       // ShowPopUpModeArcade only switches stars on, so a star left active here
                       // would appear in a later result that did not earn it.
                       for (plat::Node* s : Star) Show(s, false);
                       node()->SetLocalPosition({kHiddenOffset, kHiddenOffset, 0});
                       Config::IsClickCard = true;
                   })
                   .id();
}

void PopupController::OnButtonNextClick() {
    if (Audio()) {
        Audio()->PlayWinGame(false);
        Audio()->PlayButton(true);
    }
    SceneManager* sm = SceneManager::instance;
    if (sm && sm->m_GameMode == SceneManager::eGameMode::Arcade) {
        // In arcade play the rest is left to RunWin, and the popup is not closed by this method.
        if (PlayGameController::instance) PlayGameController::instance->RunWin();
        return;
    }
    HidePopup();
    if (Table::m_Instance) {
        Table::m_Instance->ShowAnimationWIn();
        Table::m_Instance->EnablekAllCard();
    }
}

// Goes to the celebration without calling RunWin, which is what separates it from the arcade path
// of the next button.
void PopupController::OnButtonRetryClick() {
    if (Audio()) {
        Audio()->PlayWinGame(false);
        Audio()->PlayButton(true);
    }
    HidePopup();
    if (Table::m_Instance) Table::m_Instance->ShowAnimationWIn();
}

// The flag starts false here, so an arcade prompt never touches the daily allowance; the classic
// caller sets it afterwards. The id is kept for HidePopup, and the instances are looked up when
// the wait ends because they may have changed by then.
void PopupController::showRatePop() {
    rateFromDailyAllowance_ = false;
    ratePending_ = plat::Timers::Get()
                       .StartSequence(this)
                       .Wait(kRateDelaySeconds)
                       .Do([] {
                           if (PopUpRateController::instance) PopUpRateController::instance->ShowPopUpRate();
                           if (AdManager::Instance) AdManager::Instance->LogScene("Rate");
                       })
                       .id();
}
