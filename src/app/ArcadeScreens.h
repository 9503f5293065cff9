#pragma once
// The arcade map, the card-back chooser and the message popup: their nodes and the controllers on them,
// and their part of the headless state dump.
#include <nlohmann/json.hpp>

#include "app/ShellScreens.h"
#include "app/UiKit.h"

class CardPackController;
class MapsController;
class PopUpMsgController;

namespace app {

// Each builds a full screen under the canvas root, hidden, with its "Open" and "Close" clips.
MapsController* BuildMapScreen(UiKit& kit, const ShellArt& art);
CardPackController* BuildCardBackScreen(UiKit& kit, const ShellArt& art);
PopUpMsgController* BuildMessagePopup(UiKit& kit);

// Adds `map`, `levels` and `cardBacks` to the game object, and the level and card-back buttons in view
// to its `buttons` (as OnThisLevelClick(N) and OnCardBackClick(N)).
void DumpArcade(plat::Scene& scene, nlohmann::json& game);

}  // namespace app
