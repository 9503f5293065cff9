#pragma once
// Builds the shell's screens over the play screen (home, settings, the arcade map and card-back
// screens, the message popup, the loading overlay) and hands them to SceneManager.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/UiKit.h"
#include "platform/render/Picture.h"

class HomeController;
class PlayGameController;
class SettingController;

namespace app {

// Buttons by the handler each calls; buttons of different screens may share a handler name.
using ButtonList = std::multimap<std::string, plat::UiButton*>;

struct ShellArt {
    plat::PictureRef felt;
    std::vector<plat::PictureRef> faces;  // by card value
    std::vector<plat::PictureRef> backs;
    // One column, stretched over the felt: darker at the top and the bottom. Made here when not given.
    plat::PictureRef shade;
};

// A full screen of felt with the shade over it (the shade a child of its own, drawn first), faded as one.
plat::Node* ShadedBackdrop(UiKit& kit, const std::string& name, const ShellArt& art);

ButtonList BuildShellScreens(plat::Scene& scene, const ShellArt& art, PlayGameController* play);
// The same a few screens at a time, for a build spread over several passes of the loop: run the steps in
// order; the buttons go into `buttons` (which must outlive the steps).
std::vector<std::function<void()>> ShellScreensInSteps(plat::Scene& scene, const ShellArt& art,
                                                       PlayGameController* play, ButtonList& buttons);

// The pieces, each a full screen under the canvas root.
HomeController* BuildHomeScreen(UiKit& kit, const ShellArt& art);
SettingController* BuildSettingsScreen(UiKit& kit, const ShellArt& art);

// The rules, in pages that each fit `width` x `height` design pixels at the rules' text size.
struct RulesLine {
    std::string text;  // empty: the gap between paragraphs
    bool heading = false;
};
struct RulesPage {
    std::vector<RulesLine> lines;
};
inline constexpr float kRulesLinePx = 26.f;  // the height of a rules line
std::vector<RulesPage> RulesPages(float width, float height, float u);

}  // namespace app
