#pragma once
// Builds the play screen's UI over the table (top bar with back, clock and moves; bottom bar with new
// game, hint, undo / auto-win and settings; the auto-win offer and the lose popup) and wires it to the
// PlayGameController on the same node.
#include <map>
#include <string>

#include "app/UiKit.h"

class CardShadows;
class PlayGameController;

namespace app {

struct PlayScreen {
    PlayGameController* controller = nullptr;
    CardShadows* shadows = nullptr;
    std::map<std::string, plat::UiButton*> buttons;  // by the handler each calls
};

PlayScreen BuildPlayScreen(plat::Scene& scene);

}  // namespace app
