#pragma once
// The arcade map screen. For now it is the screen's frame only (its group, its clips and its back
// button): the level map itself is not drawn yet.
#include "platform/Component.h"

namespace plat {
class Animator;
class UiGroup;
}  // namespace plat

class MapsController : public plat::Component {
  public:
    plat::UiGroup* map = nullptr;
    plat::Animator* animation = nullptr;

    void HideMap();
    void InitData() {}
    void ShowMiniMap() {}
};
