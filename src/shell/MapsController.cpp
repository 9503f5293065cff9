#include "shell/MapsController.h"

#include "shell/SceneManager.h"

void MapsController::HideMap() {
    SceneManager::HideGroup(map);
}
