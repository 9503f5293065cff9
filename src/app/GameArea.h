#pragma once
// Registers the scenes of the game with the runtime and builds the main scene, "GameArea".
#include <future>
#include <memory>

#include "app/TableScene.h"
#include "platform/Runtime.h"

namespace app {

inline constexpr const char* kMainScene = "GameArea";

struct GameOptions {
    bool devKeys = false;  // Space declares a win, C a loss
    // The table's pictures, when the app started drawing them early; otherwise they are drawn on load.
    std::shared_ptr<std::future<TableArt>> art;
};

void RegisterScenes(plat::Runtime& rt, const GameOptions& options);

}  // namespace app
