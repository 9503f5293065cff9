#include "shell/CardPackController.h"

#include "engine/Config.h"
#include "play/AudioController.h"
#include "shell/HomeController.h"
#include "shell/SceneManager.h"

void CardPackController::HideCardPack() {
    SceneManager::HideGroup(CardBackController);
    Config::IsClickCard = true;
}

void CardPackController::OnBackClick() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    SceneManager* sm = SceneManager::instance;
    HomeController* home = HomeController::instance;
    if (!sm || !home) return;
    sm->WaitForPanelAnimations(CardBackController, home->Alpha, animation, home->animation);
    home->isPlayGame = false;
}
