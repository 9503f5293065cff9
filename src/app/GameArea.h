#pragma once
// Registers the scenes of the game with the runtime and builds the main scene, "GameArea".
#include "platform/Runtime.h"

namespace app {

inline constexpr const char* kMainScene = "GameArea";

struct GameOptions {
    bool devKeys = false;  // Space declares a win, C a loss
};

void RegisterScenes(plat::Runtime& rt, const GameOptions& options);

}  // namespace app
