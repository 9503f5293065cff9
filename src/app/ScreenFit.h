#pragma once
// Follows a new window size. The interface is laid out again at once; the table once nothing moves
// (flights and turn-overs aim at places of the old layout): the card art is drawn again at the new card
// width, the screen metrics and the board places are computed again, and every card, slot and the stock
// move to the same place in the new layout.
#include "app/TableScene.h"
#include "platform/Component.h"

namespace app {

class ScreenFit : public plat::Component {
  public:
    ScreenFit(TableScene table, int width, int height)
        : table_(std::move(table)), uiW_(width), uiH_(height) {}
    ~ScreenFit() override;
    void Awake() override;
    void Update() override;

    void Resized(int width, int height);
    bool pending() const { return pending_; }

  private:
    void RelayoutTable();

    TableScene table_;
    int uiW_, uiH_;  // the size the interface is laid out for
    bool pending_ = false;
};

}  // namespace app
