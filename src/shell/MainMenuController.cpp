/*
 * Shows and hides the menu panel's group; both buttons hide the menu first and then open their
 * target, a step that is skipped when the target's controller does not exist.
 */
#include "shell/MainMenuController.h"

#include "shell/HomeController.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"

void MainMenuController::ShowHome() {
    SceneManager::ShowGroup(HomeMenu);
}

void MainMenuController::HideHome() {
    SceneManager::HideGroup(HomeMenu);
}

void MainMenuController::OnStartGameClick() {
    HideHome();
    if (HomeController::instance) HomeController::instance->ShowHome(false);
}

void MainMenuController::OnSettingClick() {
    HideHome();
    if (SceneManager::instance && SceneManager::instance->SettingController)
        SceneManager::instance->SettingController->ShowSetting(false);
}
