#pragma once
// The cross-promotion poster over the home screen: the promoted app's picture (a press opens its store
// page) and a close button. Hidden until the shell plays its "Open" clip.
#include <map>
#include <string>

#include "app/UiKit.h"

class SceneManager;

namespace app {

// Builds the poster and hands its clip and picture element to the shell.
std::map<std::string, plat::UiButton*> BuildPoster(plat::Scene& scene, SceneManager* shell);

// True while the poster is open (for the state dump).
bool PosterShowing();

}  // namespace app
