#pragma once
// Starts the game from parsed flags: the art sheet, the headless control, or the window.
#include "app/Flags.h"

namespace app {

int RunApp(const Flags& flags);

}  // namespace app
