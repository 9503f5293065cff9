#pragma once
// The card-back chooser. For now it is the screen's frame only (its group, its clips and its back
// button to home): the backs to choose from are not shown yet.
#include "platform/Component.h"

namespace plat {
class Animator;
class UiGroup;
}  // namespace plat

class CardPackController : public plat::Component {
  public:
    plat::UiGroup* CardBackController = nullptr;
    plat::Animator* animation = nullptr;
    bool IsPlayGame = false;

    void HideCardPack();
    void UnlockAllCards() {}
    void OnBackClick();
};
