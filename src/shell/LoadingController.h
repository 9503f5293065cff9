#pragma once
// The loading overlay shown once at start-up: it stays for a fixed time while the game settles, then hands
// over to the home screen (and the cross-promotion poster, when one arrived).
#include "platform/Component.h"

namespace plat {
class Animator;
class UiGroup;
}  // namespace plat

class LoadingController : public plat::Component {
  public:
    static constexpr float kShowSeconds = 3.0f;

    plat::UiGroup* Loading = nullptr;
    plat::Animator* animation = nullptr;

    void ShowLoading();
    // Per step of the overlay's tween; the overlay shows no progress, so there is nothing to draw.
    void UpdateLoading(float val);
    void HideLoading();
};
