#pragma once
// The prompt that asks the player to rate the game in the store, with Rate and Not Now. Once Rate has
// been pressed it never shows again. When it is offered is decided by the result popup.
#include <cstdint>

#include "platform/Component.h"

namespace plat {
class UiGroup;
}

class PopUpRateController : public plat::Component {
  public:
    static PopUpRateController* instance;
    static constexpr const char* KEY_IS_CLICK_RATE = "KEY_IS_CLICK_RATE";

    plat::UiGroup* Alpha = nullptr;

    ~PopUpRateController() override;
    void Awake() override;

    // True while the player has not pressed Rate (the stored flag reads 0).
    static bool NotRatedYet();

    void ShowPopUpRate();
    void HidePopUpRate();
    void OnButtonRateClick();
    void OnButtonNotNowClick();
    bool isShown() const { return shown_; }

  private:
    void WaitTime();
    uint64_t closing_ = 0;
    bool shown_ = false;  // from the show until the closing clip starts
};
