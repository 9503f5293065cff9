#pragma once
// The "Winnable deals" switch of the settings panel: one row with its label and an On / Off button that
// shows the stored choice.
#include "app/UiKit.h"

namespace app {

// `y` is the row's centre below the top of `card`, in design pixels.
void BuildWinnableSwitch(UiKit& kit, plat::Node* card, float y);

}  // namespace app
