#pragma once
// Builds the result popup shown over the play screen after a win and the rate prompt above it, and wires
// them to their controllers.
#include <map>
#include <string>

#include "app/UiKit.h"

class PlayGameController;

namespace app {

struct ResultPopups {
    std::map<std::string, plat::UiButton*> buttons;  // by the handler each calls
};

ResultPopups BuildResultPopups(plat::Scene& scene, PlayGameController* play);

}  // namespace app
