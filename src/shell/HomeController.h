#pragma once
// The home screen: the five ways into the game (arcade, classic, rate us, card backs, settings).
#include "platform/Component.h"

namespace plat {
class Animator;
class UiButton;
class UiGroup;
}  // namespace plat

class HomeController : public plat::Component {
  public:
    static HomeController* instance;

    plat::UiButton* m_Arcade = nullptr;
    plat::UiButton* m_Classis = nullptr;
    plat::UiButton* m_RateUs = nullptr;
    plat::UiButton* m_Settings = nullptr;
    plat::UiButton* m_CardBack = nullptr;
    plat::UiGroup* Alpha = nullptr;  // taken from its own node when not set
    plat::Animator* animation = nullptr;
    // The player came back here from the play screen: an arcade level then deals anew.
    bool isPlayGame = false;

    ~HomeController() override;
    void Awake() override;

    void ShowHome(bool isplay);
    void HideHome();
    void OnButtonArcadeClick();
    void OnButtonClassisClick();
    void OnButtonRateUSClick();
    void OnCardPacksClick();
    void ButtonSettingClick();
};
