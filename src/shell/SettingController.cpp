/*
 * Drives the settings screen: volume, draw mode, the statistics and rules sub-panels, and the way
 * out. The stored panel number (0 default, 1 statistics, 2 rules) ties the parts together: click
 * handlers use the old number to choose what closes, then store the new one, and SceneManager
 * reads it when the whole screen opens or closes. While sub-panels swap, IsCoroRunning makes the
 * panel, privacy and back buttons do nothing. Leaving hands the cross-fade to SceneManager,
 * towards the table or home depending on IsPlayGame.
 */
#include "shell/SettingController.h"

#include <cmath>
#include <cstdio>

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Timers.h"
#include "platform/audio/AudioOutput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "shell/HomeController.h"
#include "shell/SceneManager.h"

namespace {
// The runtime must exist before any method that reads or writes stored values is called.
plat::SettingsStore& Store() {
    return plat::Runtime::Get()->store();
}
void Click() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
}
void LogScene(const char* name) {
    if (AdManager::Instance) AdManager::Instance->LogScene(name);
}
void Strip(plat::Animator* a, const char* clip) {
    if (a) a->Play(clip);
}
}  // namespace

// The order is fixed: GetGameData picks rows by index, and the gameData labels follow the same
// numbering. The texts, with "D1_" or "D3_" in front, are also the store keys, so correcting a
// spelling would lose touch with values already saved.
const std::array<const char*, 9> SettingController::kStatKeys = {
    "Games Won",           "Games Lost",          "Shortest Wining Time",
    "Longest Wining Time", "Average Wining Time", "Fewest Wining Moves",
    "Most Wining Moves",   "Wins Without Undo",   "Highest Score"};

// Minutes are not carried into hours: 125 gives "02 : 05" and 3725 gives "62 : 05". Negative input
// is shown as zero.
std::string SettingController::TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", seconds / 60, seconds % 60);
    return buf;
}

// A stored number outside 0 to 2 becomes 0, so the result can index panelAnimations directly.
int SettingController::ActivePanel() {
    const int p = Store().GetInt(kActivePanelKey);
    return p >= 0 && p <= 2 ? p : 0;
}

void SettingController::Start() {
    // Only a missing key gets full volume; a stored 0 is the player's choice and stays.
    if (!Store().HasKey("Music")) Store().SetFloat("Music", 1.0f);
    // The slider is filled before SetSound, which takes the volume from the slider and stores it.
    // The other way round, the slider's initial value would replace the saved one.
    if (soundSlider) soundSlider->SetValue(Store().GetFloat("Music"), false);
    SetSound();
    if (OneDraw) OneDraw->SetPicture(oneDrawRaw[0]);
    if (ThreeDraw) ThreeDraw->SetPicture(threeDrawRaw[1]);
    CheckUiMode();
}

void SettingController::InitMode() {
    if (SceneManager::instance) SceneManager::instance->SettingMode(SceneManager::instance->IsModeOneDraw());
}

void SettingController::ShowSetting(bool isPlayGame) {
    SceneManager::ShowGroup(Setting);
    IsPlayGame = isPlayGame;
    CheckUiMode();
    // Cards stop reacting while settings are shown; HideSetting turns them on again.
    Config::IsClickCard = false;
}

void SettingController::HideSetting() {
    SceneManager::HideGroup(Setting);
    Config::IsClickCard = true;
}

void SettingController::SetSound() {
    const float v = soundSlider ? soundSlider->value() : Store().GetFloat("Music");
    Store().SetFloat("Music", v);
    plat::AudioOutput::Get().SetMasterVolume(Store().GetFloat("Music"));
    // Rounds instead of cutting off: a float of 0.29 times 100 comes out just under 29 and would
    // otherwise read 28.
    if (percentage) percentage->SetText(std::to_string(static_cast<int>(std::lround(v * 100.0))) + " %");
}

// In both picture arrays index 0 is the chosen look and index 1 the other, so exactly one button
// appears chosen. Without a SceneManager draw one is assumed.
void SettingController::CheckUiMode() {
    const bool one = SceneManager::instance ? SceneManager::instance->IsModeOneDraw() : true;
    if (OneDraw) OneDraw->SetPicture(oneDrawRaw[one ? 0 : 1]);
    if (ThreeDraw) ThreeDraw->SetPicture(threeDrawRaw[one ? 1 : 0]);
    LogScene(one ? "Draw 1 Card" : "Draw 3 Cards");
    Store().SetInt("Mode", one ? 0 : 1);
}

void SettingController::SettingMode(bool isOneMode) {
    Click();
    // Comes before CheckUiMode, which asks SceneManager for the mode again to redraw the buttons.
    if (SceneManager::instance) SceneManager::instance->SettingMode(isOneMode);
    CheckUiMode();
}

// ---- the sub-panels ----------------------------------------------------------------------------

void SettingController::ActiveDeactivePanel(plat::Animator* anim1, plat::Animator* anim2) {
    // Locked at once and released only after both clips: with 0.3 seconds to close and 0.4 to
    // open, the buttons wake after about 0.7. The second wait is started inside the first one's
    // step for that reason.
    IsCoroRunning = true;
    float closeLength = 0;
    if (anim1 && anim1->Play("Close")) closeLength = anim1->ClipLength("Close");
    plat::Timers::Get().StartSequence(this).WaitRealtime(closeLength).Do([this, anim1, anim2] {
        if (anim1 && anim1->node()) anim1->node()->SetActive(false);
        if (anim2 && anim2->node()) anim2->node()->SetActive(true);
        if (anim2) anim2->Play("Open");
        const float openLength = anim2 ? anim2->ClipLength("Open") : 0.f;
        plat::Timers::Get().StartSequence(this).WaitRealtime(openLength).Do([this] {
            IsCoroRunning = false;
        });
    });
}

// The panel to close is the one still in the store, so callers must write the new number after
// this call; written earlier, the same panel would be closed and opened.
void SettingController::SwitchTo(int panel) {
    ActiveDeactivePanel(panelAnimations[ActivePanel()], panelAnimations[panel]);
}

void SettingController::StatsClick() {
    if (IsCoroRunning) return;
    const int p = ActivePanel();
    SwitchTo(1);
    // Also plays the button sound, which is why this handler, unlike its neighbours, does not call
    // Click itself.
    GetGameData(0);
    Strip(buttonsAnimation, p == 2 ? "Stats To Rule Buttons" : "Stats Buttons");
    Store().SetInt(kActivePanelKey, 1);
}

void SettingController::RulesClick() {
    if (IsCoroRunning) return;
    Click();
    const int p = ActivePanel();
    SwitchTo(2);
    Strip(buttonsAnimation, p == 1 ? "Rule To Stats Buttons" : "Rules Buttons");
    Store().SetInt(kActivePanelKey, 2);
}

void SettingController::StatsBackClick() {
    if (IsCoroRunning) return;
    Click();
    SwitchTo(0);
    Store().SetInt(kActivePanelKey, 0);
    Strip(buttonsAnimation, "Stats Back");
}

void SettingController::RulesBackClick() {
    if (IsCoroRunning) return;
    Click();
    SwitchTo(0);
    Store().SetInt(kActivePanelKey, 0);
    Strip(buttonsAnimation, "Rules Back");
}

// ---- statistics --------------------------------------------------------------------------------

void SettingController::GetGameData(int mode) {
    Click();
    const bool one = mode == 0;
    // Buttons 0 and 3 belong to draw one, 1 and 2 to draw three. OnResetGameDataClick later reads
    // which are active to learn whose figures are on view.
    if (drawButtons[0]) drawButtons[0]->SetActive(one);
    if (drawButtons[3]) drawButtons[3]->SetActive(one);
    if (drawButtons[1]) drawButtons[1]->SetActive(!one);
    if (drawButtons[2]) drawButtons[2]->SetActive(!one);
    const std::string prefix = one ? "D1_" : "D3_";
    auto get = [&](int row) { return Store().GetInt(prefix + kStatKeys[row]); };
    auto set = [&](int row, const std::string& text) {
        if (gameData[row]) gameData[row]->SetText(text);
    };
    for (int row : {0, 1, 5, 6, 7, 8}) set(row, std::to_string(get(row)));
    set(2, TimeText(get(2)));
    set(3, TimeText(get(3)));
    const int total = get(4), won = get(0);
    // Row 4 stores the sum of the winning times, and the average is worked out here: 600 seconds
    // over 4 wins gives "02 : 30". With no wins the sum is shown undivided, which avoids a
    // division by zero.
    if (total > 0) set(4, TimeText(won > 0 ? total / won : total));
}

// Clears the nine values of the draw mode on view and leaves the other mode's alone. If neither
// button tells the mode, nothing is erased.
void SettingController::OnResetGameDataClick() {
    int mode = -1;
    if (drawButtons[0] && drawButtons[0]->activeSelf())
        mode = 0;
    else if (drawButtons[2] && drawButtons[2]->activeSelf())
        mode = 1;
    if (mode < 0) return;
    const std::string prefix = mode == 0 ? "D1_" : "D3_";
    for (const char* key : kStatKeys) Store().SetInt(prefix + key, 0);
    GetGameData(mode);
}

// ---- leaving -----------------------------------------------------------------------------------

void SettingController::PrivacyClick() {
    if (IsCoroRunning) return;
    Click();
    if (auto* rt = plat::Runtime::Get()) rt->links().Open(privacyURL);
}

void SettingController::OnBackClick() {
    if (IsCoroRunning) return;
    Click();
    SceneManager* sm = SceneManager::instance;
    const char* statsClip = nullptr;
    if (IsPlayGame) {
        PlayGameController* play = PlayGameController::instance;
        if (sm && play)
            sm->WaitForPanelAnimations(alpha, play->PlayGame, settingControlAnimation,
                                       SceneManager::AnimatorOf(play->PlayGame));
        // A popup still up on the table is put away, so the player does not come back to it.
        if (play && play->PopupController && play->PopupController->isShown())
            play->PopupController->HidePopup();
        // The destination changes the strip's clip for the statistics panel only; the other two
        // panels use the same clip either way.
        statsClip = "Stats To Home";
    } else {
        HomeController* home = HomeController::instance;
        if (sm && home) sm->WaitForPanelAnimations(alpha, home->Alpha, animation, home->animation);
        if (home) home->isPlayGame = false;
        statsClip = "Stats To Home Buttons";
    }
    // The stored number is not reset on leaving, so settings open next time on the same sub-panel.
    const int p = ActivePanel();
    if (panelAnimations[p]) panelAnimations[p]->Play("Close");
    Strip(buttonsAnimation, p == 1 ? statsClip : p == 2 ? "Rule To Home Buttons" : "Default Buttons Close");
}
