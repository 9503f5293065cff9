#pragma once
// The small message popup of the card-back chooser. For now only its group and its closing.
#include <cstdint>

#include "platform/Component.h"

namespace plat {
class UiGroup;
}

class PopUpMsgController : public plat::Component {
  public:
    plat::UiGroup* Alpha = nullptr;
    void HidePopUp();
};
