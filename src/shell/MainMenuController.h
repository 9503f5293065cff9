#pragma once
// A minimal menu panel with two buttons: into the home screen, or straight to the settings.
#include "platform/Component.h"

namespace plat {
class UiGroup;
}

class MainMenuController : public plat::Component {
  public:
    plat::UiGroup* HomeMenu = nullptr;

    void ShowHome();
    void HideHome();
    void OnStartGameClick();
    void OnSettingClick();
};
