#pragma once
// The arcade map, the card-back chooser and the message popup: their nodes and the controllers on them,
// and their part of the headless state dump.
#include <functional>
#include <nlohmann/json.hpp>

#include "app/ShellScreens.h"
#include "app/UiKit.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Scene.h"

class CardPackController;
class MapsController;
class PopUpMsgController;

namespace app {

// Lays a screen out again when the window takes another size. What follows the screen's height is set
// by `layout`, at the start as after a resize, from the size alone, so both look alike.
class HeightLayout : public plat::Component {
  public:
    std::function<void()> layout;
    void Update() override {
        plat::Scene* s = node() ? node()->scene() : nullptr;
        if (!s || !layout || (s->screenWidth() == w_ && s->screenHeight() == h_)) return;
        w_ = s->screenWidth();
        h_ = s->screenHeight();
        layout();
    }
    void Seen(int w, int h) {
        w_ = w;
        h_ = h;
    }

  private:
    int w_ = 0, h_ = 0;
};

// Each builds a full screen under the canvas root, hidden, with its "Open" and "Close" clips.
MapsController* BuildMapScreen(UiKit& kit, const ShellArt& art);
CardPackController* BuildCardBackScreen(UiKit& kit, const ShellArt& art);
PopUpMsgController* BuildMessagePopup(UiKit& kit);

// Adds `map`, `levels` and `cardBacks` to the game object, and the level and card-back buttons in view
// to its `buttons` (as OnThisLevelClick(N) and OnCardBackClick(N)).
void DumpArcade(plat::Scene& scene, nlohmann::json& game);

}  // namespace app
