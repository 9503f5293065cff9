/*
 * Handles the buttons of the home screen and hands over to the panel each one opens. The handlers
 * play the click sound, then those that change panel give the home group and the target group to
 * the scene manager for the transition and set up the target. The two play buttons also set the
 * game mode, which later decides how a result is shown. Card touches are off while home is open
 * and come back when it hides or a classic game starts.
 */
#include "shell/HomeController.h"

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "shell/CardPackController.h"
#include "shell/MapsController.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"

HomeController* HomeController::instance = nullptr;

namespace {
void Click() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
}
void LogScene(const char* name) {
    if (AdManager::Instance) AdManager::Instance->LogScene(name);
}
}  // namespace

HomeController::~HomeController() {
    // The pointer is cleared only if it still refers to this object, so a newer instance stays
    // registered.
    if (instance == this) instance = nullptr;
}

void HomeController::Awake() {
    instance = this;
    // References set by the scene are kept; only missing ones are looked up on the component's own
    // node.
    if (!Alpha && node()) Alpha = node()->GetComponent<plat::UiGroup>();
    if (!animation && node()) animation = node()->GetComponent<plat::Animator>();
}

void HomeController::ShowHome(bool isplay) {
    isPlayGame = isplay;
    SceneManager::ShowGroup(Alpha);
    Config::IsClickCard = false;
    if (animation) animation->Play("Open");
}

void HomeController::HideHome() {
    SceneManager::HideGroup(Alpha);
    if (animation) animation->Play("Close");
    Config::IsClickCard = true;
}

void HomeController::OnButtonArcadeClick() {
    Click();
    SceneManager* sm = SceneManager::instance;
    if (!sm) return;
    // The mode is set before the map data is prepared and stays in force for the deal that
    // follows, where PopupController reads it to choose stars or best times.
    sm->m_GameMode = SceneManager::eGameMode::Arcade;
    MapsController* map = sm->mapsController;
    if (map) sm->WaitForPanelAnimations(Alpha, map->map, animation, map->animation);
    isPlayGame = false;
    if (map) {
        map->InitData();
        map->ShowMiniMap();
    }
    // The map now covers the table, so touches must not reach the cards beneath it.
    Config::IsClickCard = false;
    if (AdManager::Instance) AdManager::Instance->HideBanner();
    LogScene("Arcade Game Play");
}

void HomeController::OnButtonClassisClick() {
    Click();
    SceneManager* sm = SceneManager::instance;
    if (!sm) return;
    sm->m_GameMode = SceneManager::eGameMode::Classis;
    ::PlayGameController* play = sm->PlayGameController;
    if (play)
        sm->WaitForPanelAnimations(Alpha, play->PlayGame, animation,
                                   SceneManager::AnimatorOf(play->PlayGame));
    isPlayGame = false;
    Config::IsClickCard = true;
    // A result popup still open from an earlier win is closed before the new deal starts.
    // HidePopup also drops a waiting rate prompt, which would otherwise open over the new game.
    if (play && play->PopupController && play->PopupController->isShown()) play->PopupController->HidePopup();
    if (play) play->StartGame();
    LogScene("Classic Game Play");
}

void HomeController::OnButtonRateUSClick() {
    Click();
    if (AdManager::Instance) AdManager::Instance->RateUs();
    LogScene("Thumbs Up Gameplay");
}

void HomeController::OnCardPacksClick() {
    Click();
    SceneManager* sm = SceneManager::instance;
    if (!sm || !sm->CardPackController) return;
    ::CardPackController* cards = sm->CardPackController;
    sm->WaitForPanelAnimations(Alpha, cards->CardBackController, animation, cards->animation);
    isPlayGame = false;
    // OnCardBackClick uses this copy to decide whether a new choice repaints the cards at once or
    // just waits for the next deal.
    cards->IsPlayGame = sm->isPlayGame;
    // Progress may have grown since the items were built, so the locks are brought up to date at
    // each opening.
    cards->UnlockAllCards();
}

void HomeController::ButtonSettingClick() {
    Click();
    SceneManager* sm = SceneManager::instance;
    if (!sm || !sm->SettingController) return;
    ::SettingController* settings = sm->SettingController;
    sm->WaitForPanelAnimations(Alpha, settings->alpha, animation, settings->animation);
    isPlayGame = false;
    settings->CheckUiMode();
    settings->IsPlayGame = false;
    LogScene("Settings");
}
