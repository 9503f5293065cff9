#pragma once
// Builds the table part of the main scene: the card pictures, the screen metrics, the board model, the
// table with its card and slot templates, the stock, and the felt beneath them.
#include <vector>

#include "platform/Scene.h"
#include "platform/render/Picture.h"

class Compute;
class DrawCard;
class GameControl;
class Table;
class UIManage;
namespace plat {
class Sprite;
}

namespace app {

struct TableScene {
    GameControl* gameControl = nullptr;
    Compute* compute = nullptr;
    Table* table = nullptr;
    DrawCard* stock = nullptr;
    UIManage* uiManage = nullptr;
    plat::Sprite* felt = nullptr;
    std::vector<plat::PictureRef> faces;  // by card value
    std::vector<plat::PictureRef> backs;  // the nine card backs
};

// Metrics come first: the board layout is computed from them when the board model is created.
TableScene BuildTableScene(plat::Scene& scene);

}  // namespace app
