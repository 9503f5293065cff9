#pragma once
// Builds the table part of the main scene: the card pictures, the screen metrics, the board model, the
// table with its card and slot templates, the stock, and the felt beneath them.
#include <vector>

#include "art/CardArt.h"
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

// The pictures of the table for one screen size. Drawing them is most of start-up, so the app may draw
// them on another thread while the window opens and hand them over.
struct TableArt {
    art::CardArt cards;
    plat::Image felt;
};
TableArt DrawTableArt(int screenWidth, int screenHeight);

// The art made into the pictures the table's nodes show.
struct TablePictures {
    std::vector<plat::PictureRef> faces, backs;
    plat::PictureRef emptyStock, slot, hint, felt;
};
TablePictures MakeTablePictures(TableArt art, int screenWidth, int screenHeight);
// The templates the table makes its cards and slots from, with these pictures.
void SetTableTemplates(plat::Scene& scene, Table& table, const TablePictures& pictures);

// Metrics come first: the board layout is computed from them when the board model is created.
TableScene BuildTableScene(plat::Scene& scene);
TableScene BuildTableScene(plat::Scene& scene, TableArt pictures);

}  // namespace app
