/*
 * Fills one map button from its progress record and starts that level when the button is pressed.
 * InitData takes over the record and redraws number, stars and lock from it. A click on an open
 * level hands the index and the record to the SceneManager, swaps the map panel for the play panel
 * and then has the play controller deal.
 */
#include "shell/LevelController.h"

#include <string>

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "shell/HomeController.h"
#include "shell/MapsController.h"
#include "shell/SceneManager.h"

namespace {
plat::Node* Child(plat::Node* n, int i) {
    return n && i < static_cast<int>(n->children().size()) ? n->children()[i].get() : nullptr;
}
}  // namespace

void LevelController::InitData(const MapDataRef& _mapData, int _mapLevel) {
    Level = _mapLevel;
    mapData = _mapData;
    Star = mapData ? mapData->Star : 0;
    // Without a record the button counts as locked, so OnThisLevelClick returns right after the
    // click sound.
    IsLock = mapData ? mapData->IsLock : true;
    if (LevelText) LevelText->SetText(std::to_string(Level + 1));
    // With Star at 2, images 0 and 1 get the earned picture and image 2 the empty one.
    for (size_t i = 0; i < StarList.size(); ++i)
        if (StarList[i]) StarList[i]->SetPicture(starImg[static_cast<int>(i) < Star ? 1 : 0]);
    plat::Node* n = node();
    if (!IsLock) {
        if (Block) Block->SetPicture(lockImages[0]);
        if (LevelText) LevelText->node()->SetActive(true);
        for (int i = 0; i < 3; ++i)
            if (plat::Node* c = Child(n, i)) c->SetActive(true);
    } else {
        if (Block) Block->SetPicture(lockImages[1]);
        if (LevelText) LevelText->node()->SetActive(false);
    }
    // The marker also goes when a record is unplayed again (after the progress was cleared).
    if (plat::Node* played = Child(n, kPlayedChild)) played->SetActive(mapData && mapData->Score > 0);
}

void LevelController::OnThisLevelClick() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    if (IsLock) return;
    SceneManager* sm = SceneManager::instance;
    if (!sm) return;
    // SavePoint later works out the map from this index and finds the record through
    // CurrentMapData, so both must be set before play starts.
    sm->CurrentLevel = Level;
    sm->CurrentMapData = mapData;
    ::PlayGameController* play = sm->PlayGameController;
    MapsController* maps = sm->mapsController;
    if (play && maps)
        sm->WaitForPanelAnimations(maps->map, play->PlayGame, maps->animation,
                                   SceneManager::AnimatorOf(play->PlayGame));
    if (play && play->PopupController) play->PopupController->HidePopup();
    // ShowMap cleared this flag, and this way out of the map does not pass through HideMap, which
    // would set it again.
    Config::IsClickCard = true;
    if (play) {
        if (HomeController::instance && HomeController::instance->isPlayGame)
            play->NewGame();
        else
            play->StartGame();
    }
    if (AdManager::Instance) AdManager::Instance->ShowBanner();
}

void LevelController::InitOnNextLevel() {
    if (SceneManager::instance) SceneManager::instance->CurrentMapData = mapData;
}
