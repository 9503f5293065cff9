/*
 * Runs a game around the table: it starts deals, keeps the clock and move count, opens and closes
 * the win, loss and auto-win popups, and answers the buttons. StartGame lays the first deal, and
 * later ones go through NewGame and ContinueNewGame, which clear the table before a delayed deal.
 * Popups close through WaitTime, and ActiveUI(false) both locks the buttons and stops the clock.
 * Table, audio, ads and scenes are reached through static instances, most of them tested for null
 * before use.
 */
#include "play/PlayGameController.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "ads/AdManager.h"
#include "engine/Compute.h"
#include "engine/Config.h"
#include "engine/GameData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Timers.h"
#include "platform/Tweener.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiText.h"
#include "play/AudioController.h"
#include "play/PopupController.h"
#include "shell/HomeController.h"
#include "shell/LevelController.h"
#include "shell/MapsController.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"
#include "table/DrawCard.h"
#include "table/Table.h"

PlayGameController* PlayGameController::instance = nullptr;

namespace {
// A hidden play panel is moved this far along x and y, besides being made transparent.
constexpr float kHiddenOffset = 10000.f;
// How long a "WaitTime" of the home screen's loading overlay lasts, in game seconds.
constexpr double kTimeDelayShowLoading = 1.0;

AudioController* Audio() {
    return AudioController::instance;
}
void Button() {
    if (Audio()) Audio()->PlayButton(true);
}
void Interstitial() {
    if (AdManager::Instance) AdManager::Instance->ShowInterestial();
}
void LogScene(const char* name) {
    if (AdManager::Instance) AdManager::Instance->LogScene(name);
}
// One more press of a button that shows an interstitial at every `every`-th press.
void Pace(int& counter, int every) {
    // With every = 5, presses one to four only count; the fifth sets the counter back to 0 and
    // shows the ad. The test is for equality, so the counter has to start below every.
    if (++counter == every) {
        counter = 0;
        Interstitial();
    }
}
}  // namespace

PlayGameController::~PlayGameController() {
    // The clock and the new-game wait are owned by this object and their callbacks capture this,
    // so they must be cancelled before it goes.
    plat::Timers::Get().CancelOwned(this);
    if (instance == this) instance = nullptr;
    if (Compute::m_Play == this) Compute::m_Play = nullptr;
}

void PlayGameController::Awake() {
    instance = this;
    Compute::m_Play = this;
    if (loadingForAd) loadingForAd->SetActive(false);
}

void PlayGameController::Update() {
    // With devKeys set, space asks for the win and c for the loss, whatever the state of the
    // cards.
    if (!devKeys) return;
    auto& in = plat::Input::Get();
    if (in.GetKeyDown("space")) ShowWin();
    if (in.GetKeyDown("c")) ShowLose();
}

// ---- texts -------------------------------------------------------------------------------------

void PlayGameController::SetMoveCount(int value) {
    // The value is stored even when there is no text to show it, so the count stays right without
    // the label.
    m_MoveCount = value;
    ShowMove(value);
}

void PlayGameController::SetTime(int value) {
    m_Time = value;
    ShowTime(value);
}

void PlayGameController::ShowMove(int move) {
    if (MoveText) MoveText->SetText(std::to_string(move));
}

std::string PlayGameController::FormatTime(int time) {
    // A blank, then minutes and seconds with at least two digits each. Made each second while the game
    // rests: digits put down directly rather than through the formatted print's machinery.
    auto twoDigits = [](std::string& out, int v) {
        if (v >= 0 && v < 10) out += '0';
        char buf[16];
        // Sixteen characters hold any int, so the conversion cannot run out of room. For example,
        // 75 gives " 01:15" and 6000 gives " 100:00", since the minutes may grow past two digits.
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    };
    std::string s;
    s.reserve(16);
    s += ' ';
    twoDigits(s, time / 60);
    s += ':';
    twoDigits(s, time % 60);
    return s;
}

void PlayGameController::ShowTime(int time) {
    if (TimeText) TimeText->SetText(FormatTime(time));
}

// ---- starting a game ---------------------------------------------------------------------------

void PlayGameController::StartGame() {
    // Once a game has been started, a further call is a request for a new deal and follows
    // NewGame's rules, including its click check.
    if (isPlayGame) {
        NewGame();
        return;
    }
    isPlayGame = true;
    if (SceneManager::instance) SceneManager::instance->isPlayGame = true;
    isUndoPressed = false;
    if (Table::m_Instance) Table::m_Instance->InitTable();
    // The callback looks the table up when it fires instead of capturing it, so a table that has
    // gone by then is simply skipped.
    plat::Tweener::Get().DelayedCall(static_cast<float>(kFirstDealDelaySeconds), [] {
        if (Table::m_Instance) Table::m_Instance->CHIABAI();
    });
    // Shows zero but does not start the clock; that takes a call to StartTimeCount.
    SetTime(0);
}

void PlayGameController::NewGame() {
    plat::Log::Info(std::string("NewGame Config.IsClickCard = ") + (Config::IsClickCard ? "True" : "False"));
    // While clicks are blocked the request is dropped, not queued.
    if (!Config::IsClickCard) return;
    Button();
    if (Table::m_Instance && Table::m_Instance->m_CardDraw) Table::m_Instance->m_CardDraw->ResetCardDraw();
    ContinueNewGame();
}

// Also reached from WaitForContinueNewGame, which skips NewGame's click check, button sound and
// reset of the draw pile.
void PlayGameController::ContinueNewGame() {
    plat::Log::Warn("Show ad NewGame");
    if (PopupController && PopupController->isShown()) PopupController->HidePopup();
    // HideAutoPopUp turns the auto-win button on and unlocks the buttons. The
    // ShowAutoWinButton(false) and ActiveUI(false) calls further down reverse both, so they have
    // to stay after it.
    if (AutoWinPopUp && AutoWinPopUp->activeSelf()) HideAutoPopUp();
    if (LosePopUp && LosePopUp->activeSelf()) WaitTime(LosePopUp);
    if (Table::m_Instance && Table::m_Instance->isShowAnimation) Table::m_Instance->StopAnimation();
    ShowAutoWinButton(false);
    isLoseCounted = false;
    isUndoPressed = false;
    if (Table::m_Instance) Table::m_Instance->ResetTable();
    plat::Tweener::Get().DelayedCall(static_cast<float>(kNextDealDelaySeconds), [] {
        if (Table::m_Instance) Table::m_Instance->CHIABAI();
    });
    // Stops the clock before the time is zeroed, so the old deal's ticks do not run on into the
    // new one.
    ActiveUI(false);
    SetTime(0);
    SetMoveCount(0);
}

void PlayGameController::OnHideIntertitialBanner() {
    if (loadingForAd) loadingForAd->SetActive(true);
    WaitForContinueNewGame();
}

void PlayGameController::WaitForContinueNewGame() {
    plat::Timers::Get().StartSequence(this).Wait(kTimeDelayShowLoading).Do([this] {
        if (loadingForAd) loadingForAd->SetActive(false);
        ContinueNewGame();
    });
}

// ---- clock -------------------------------------------------------------------------------------

void PlayGameController::StartTimeCount() {
    // Ends any clock already running, so that two never count together.
    StopTimeCount();
    // The first second counts at once: from 0 the display goes straight to 1, and the next tick
    // follows a second later. Code that restores a saved time must therefore set it after this
    // call, as DealSave::Restore does.
    AddTime();
    clockId_ = plat::Timers::Get().InvokeRepeating(
        this, [this] { AddTime(); }, 1.0, 1.0);
}

void PlayGameController::AddTime() {
    SetTime(m_Time + 1);
}

void PlayGameController::StopTimeCount() {
    // An id of 0 means no clock is running, so repeated stops do nothing.
    if (clockId_) plat::Timers::Get().Cancel(clockId_);
    clockId_ = 0;
}

// ---- the win -----------------------------------------------------------------------------------

void PlayGameController::ShowWin() {
    // One deal is one win: a second call while its popup shows (a key, a late check) counts nothing.
    if (PopupController && PopupController->isShown()) return;
    // Nor is there a win before the deal has landed (the dev key can ask at any moment): its popup's
    // Next would start the celebration over the cards about to be dealt.
    if (Table::m_Instance && !Table::m_Instance->isDealt) return;
    // The time is frozen first, because ShowPopup receives m_Time as the final result.
    StopTimeCount();
    if (Audio()) Audio()->PlayWinGame(true);
    // The win's figures (statistics, best times, the rate prompt's allowance) reach the file together, in
    // one transaction: a kill keeps the whole win or none of it.
    std::optional<plat::SettingsStore::Batch> together;
    // The batch lives until the function returns, so it must be opened before ShowPopup for the
    // writes made in there to fall inside it.
    if (plat::Runtime::Get()) together.emplace(plat::Runtime::Get()->store());
    if (PopupController) PopupController->ShowPopup(m_Time);
    ActiveUI(false);
    LogScene("You Win");
}

void PlayGameController::RunWin() {
    // Comes before the hand-over below: SaveGame writes into CurrentMapData, which would otherwise
    // already belong to the next level.
    SaveGame();
    // The level button of the level just opened hands its record over, so that the next deal is scored
    // into it; past the last level the record stays.
    if (SceneManager* sm = SceneManager::instance; sm && sm->mapsController) {
        const auto& levels = sm->mapsController->CurrentLevelList;
        if (sm->CurrentLevel >= 0 && sm->CurrentLevel < static_cast<int>(levels.size()) &&
            levels[sm->CurrentLevel])
            levels[sm->CurrentLevel]->InitOnNextLevel();
    }
    if (PopupController) PopupController->HidePopup();
    if (Table::m_Instance) {
        Table::m_Instance->ShowAnimationWIn();
        Table::m_Instance->EnablekAllCard();
    }
}

// Returns stars and score, both falling into three bands by time. If R were 100, a time of 150
// would give 3 stars and (300 - 150) * 100 = 15000, 250 would give 2 stars and (500 - 250) * 50 =
// 12500, and 300 would give 1 star and 2000 - 300 = 1700. A time exactly on a limit belongs to the
// slower band.
std::pair<int, int> PlayGameController::ArcadeResult(int time) {
    const int R = GameData::TIMERATE;
    std::pair<int, int> r;
    if (time < 2 * R)
        r = {3, (3 * R - time) * 100};
    else if (time < 3 * R)
        r = {2, (5 * R - time) * 50};
    else
        r = {1, 20 * R - time};
    // Only the one-star band can fall to zero or below, from 20 * R on; even the slowest win
    // scores 1.
    r.second = std::max(r.second, 1);
    return r;
}

void PlayGameController::SaveGame() {
    SceneManager* sm = SceneManager::instance;
    if (!sm) return;
    // Classic games are ranked by time alone; stars and score are worked out only for the other
    // mode.
    if (sm->m_GameMode == SceneManager::eGameMode::Classis) {
        sm->SaveTopScore(m_Time);
        return;
    }
    const auto [star, score] = ArcadeResult(m_Time);
    // Without a level record the stars are not kept, but the score still goes to SaveHighestScore.
    if (sm->CurrentMapData) {
        sm->CurrentMapData->Star = star;
        sm->CurrentMapData->Score = score;
    }
    sm->SaveHighestScore(score);
    sm->SavePoint();
}

// ---- auto-win offer ----------------------------------------------------------------------------

void PlayGameController::ShowAutoWin() {
    if (Audio()) Audio()->PlayAutoWin(true);
    if (AutoWinPopUp) {
        plat::Timers::Get().CancelOwned(AutoWinPopUp);  // a close still under way ends here
        AutoWinPopUp->SetActive(true);
        if (auto* a = AutoWinPopUp->GetComponent<plat::Animator>()) a->Play("Open");
    }
    ActiveUI(false);
    // The clock has stopped: the win popup's texts are known now and drawn beside while the offer shows.
    if (PopupController) PopupController->LayTextsAhead(m_Time);
    Interstitial();
    LogScene("Auto Win");
}

// Reached from Undo as well, when the offer was put off and the undo button stands for auto-win.
void PlayGameController::RunAutoWin() {
    Button();
    WaitTime(AutoWinPopUp);
    if (Table::m_Instance) Table::m_Instance->RunAutoWin();
    ShowWin();
}

void PlayGameController::HideAutoPopUp() {
    Button();
    WaitTime(AutoWinPopUp);
    // Declining only postpones the offer: isAuto becomes true, and the next press of Undo accepts
    // it.
    ShowAutoWinButton(true);
    ActiveUI(true);
}

void PlayGameController::ShowAutoWinButton(bool isShow) {
    // The two nodes swap places: the first shows in normal play, the second while auto-win is on
    // offer. isAuto has to change with them, since Undo reads it to decide what a press does.
    if (switchUndoButton[0]) switchUndoButton[0]->SetActive(!isShow);
    if (switchUndoButton[1]) switchUndoButton[1]->SetActive(isShow);
    isAuto = isShow;
}

// ---- the loss ----------------------------------------------------------------------------------

void PlayGameController::ShowLose() {
    if (LosePopUp) {
        // Cancels a pending close from WaitTime, which would otherwise hide the popup just after
        // it is reopened.
        plat::Timers::Get().CancelOwned(LosePopUp);
        LosePopUp->SetActive(true);
        if (auto* a = LosePopUp->GetComponent<plat::Animator>()) a->Play("Open");
    }
    ActiveHintButton(false);
    ActiveUI(false);
    if (Audio()) Audio()->PlayLoseGame(true);
    Interstitial();
    LogScene("You Lose");
    // A player may undo out of a lost position and lose again; the deal is still one lost game.
    if (!isLoseCounted && SceneManager::instance) {
        plat::SettingsStore& store = plat::Runtime::Get()->store();
        // The prefix from SceneManager is part of the key, so losses are counted separately for
        // each prefix.
        const std::string key = SceneManager::instance->StatsPrefix() + "Games Lost";
        store.SetInt(key, store.GetInt(key) + 1);
    }
    // ContinueNewGame clears this for the next deal. DealSave stores it with the deal, so a
    // resumed game that was already lost is not counted again.
    isLoseCounted = true;
}

void PlayGameController::RunLose() {
    // Stopping the loss sound cuts everything on the source, so it must come before the button
    // click or the click would be cut too.
    if (Audio()) Audio()->PlayLoseGame(false);
    Button();
    WaitTime(LosePopUp);
    if (Table::m_Instance) Table::m_Instance->EnablekAllCard();
    NewGame();
}

void PlayGameController::HideLosePopUp() {
    WaitTime(LosePopUp);
    // Back at the table: the player may look, undo out of the loss or deal again.
    ActiveUI(true);
    if (Table::m_Instance) Table::m_Instance->EnablekAllCard();
}

// Plays the Close clip, then deactivates the node once the clip's length has passed in real time.
// The sequence is owned by the node, so CancelOwned on that node calls the close off when a popup
// is reopened. Without an animator the length is 0 and there is no clip to wait for.
void PlayGameController::WaitTime(plat::Node* go) {
    if (!go) return;
    float length = 0;
    if (auto* a = go->GetComponent<plat::Animator>()) {
        a->Play("Close");
        length = a->ClipLength("Close");
    }
    plat::Timers::Get().StartSequence(go).WaitRealtime(length).Do([go] { go->SetActive(false); });
}

// ---- buttons -----------------------------------------------------------------------------------

void PlayGameController::ActiveUI(bool isPlay) {
    // Works one way only: false stops the clock, but true just unlocks the buttons and leaves
    // starting the clock to the caller.
    if (!isPlay) StopTimeCount();
    for (plat::UiButton* b : {m_NewGame, m_Undo, m_Hint})
        if (b) b->SetInteractable(isPlay);
}

void PlayGameController::ActiveHintButton(bool isShow) {
    // Covers Undo as well as Hint; the new-game button and the clock are left alone.
    for (plat::UiButton* b : {m_Hint, m_Undo})
        if (b) b->SetInteractable(isShow);
}

void PlayGameController::Hint() {
    if (!Config::IsClickCard) return;
    Button();
    if (Table::m_Instance) Table::m_Instance->ShowHint();
    if (AdManager* ad = AdManager::Instance) Pace(ad->counterEveryHintTap, ad->tapEvery5Hint);
    LogScene("Hints Button Gameplay");
}

void PlayGameController::Undo() {
    if (!Config::IsClickCard) return;
    Button();
    // In this state the press accepts the auto-win and is not recorded as an undo in
    // isUndoPressed. Both kinds of press count towards the next ad.
    if (isAuto) {
        RunAutoWin();
    } else {
        isUndoPressed = true;
        if (Table::m_Instance) Table::m_Instance->HandleUndo();
    }
    if (AdManager* ad = AdManager::Instance) Pace(ad->counterEveryUndoTap, ad->tapEvery5Undo);
    LogScene("Undo Button Gameplay");
}

void PlayGameController::OnSettingClick() {
    if (!Config::IsClickCard) return;
    Button();
    SceneManager* sm = SceneManager::instance;
    SettingController* settings = sm ? sm->SettingController : nullptr;
    // Without a settings screen the press ends here, after its click sound.
    if (!settings) return;
    sm->WaitForPanelAnimations(PlayGame, settings->alpha, SceneManager::AnimatorOf(PlayGame),
                               settings->animation);
    settings->IsPlayGame = true;
    settings->CheckUiMode();
}

void PlayGameController::OnButtonBackClick() {
    Button();
    SceneManager* sm = SceneManager::instance;
    if (sm && HomeController::instance)
        sm->WaitForPanelAnimations(PlayGame, HomeController::instance->Alpha,
                                   SceneManager::AnimatorOf(PlayGame), HomeController::instance->animation);
    if (HomeController::instance) HomeController::instance->isPlayGame = true;
    // From here NewGame, Hint, Undo and OnSettingClick ignore presses until other code sets the
    // flag again. This handler does not test the flag itself, so going back works even while
    // clicks are blocked.
    Config::IsClickCard = false;
    if (sm && sm->m_GameMode == SceneManager::eGameMode::Classis) Interstitial();
}

void PlayGameController::ShowPlayGame() {
    if (PlayGame) {
        // Reverses the three changes made by HidePlayGame: alpha, touch blocking and position. All
        // three must be kept in step, or the panel could be visible but out of place, or in place
        // but deaf to touches.
        PlayGame->SetAlpha(1);
        PlayGame->SetBlocksTouches(true);
        PlayGame->node()->SetLocalPosition({0, 0, 0});
    }
    // A win popup left open must not cover the table when the panel comes back.
    if (PopupController) PopupController->HidePopup();
}

void PlayGameController::HidePlayGame() {
    if (PlayGame) {
        PlayGame->SetAlpha(0);
        PlayGame->SetBlocksTouches(false);
        PlayGame->node()->SetLocalPosition({kHiddenOffset, kHiddenOffset, 0});
    }
}
