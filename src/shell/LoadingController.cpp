/*
 * Shows the start-up overlay and then passes control to the home screen. A tween serves purely as
 * the clock: its completion runs HideLoading, which swaps the panels.
 */
#include "shell/LoadingController.h"

#include "ads/AdManager.h"
#include "platform/Tweener.h"
#include "platform/ui/Animator.h"
#include "shell/HomeController.h"
#include "shell/SceneManager.h"

void LoadingController::ShowLoading() {
    SceneManager::ShowGroup(Loading);
    plat::Tweener::Get()
        .Value(0.f, 1.f, kShowSeconds, [this](float v) { UpdateLoading(v); })
        .OnComplete([this] { HideLoading(); });
}

void LoadingController::UpdateLoading(float) {}

void LoadingController::HideLoading() {
    if (AdManager::Instance) AdManager::Instance->LogScene("Main Screen");
    SceneManager* sm = SceneManager::instance;
    HomeController* home = HomeController::instance;
    if (sm && home) sm->WaitForPanelAnimations(Loading, home->Alpha, animation, home->animation);
    // With the flag cleared, a level button calls StartGame instead of NewGame.
    if (home) home->isPlayGame = false;
    if (sm) sm->ShowPosterIfAny();
}
