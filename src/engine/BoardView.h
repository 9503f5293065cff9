#pragma once
// What the board model asks of the table that shows it. The table implements it; the model knows it
// only through this, so the rules build and run without any view (tests, a solver).
#include <vector>

#include "engine/Hint.h"
#include "engine/Undo.h"
#include "platform/Types.h"

class BoardView {
  public:
    virtual ~BoardView() = default;

    // The stock and the waste lists, owned by the stock beside the table.
    virtual std::vector<int>& GetListCarDrawed() = 0;
    virtual std::vector<int>& GetListCardResult() = 0;
    // Takes the picked-up cards into the run that follows the pointer.
    virtual void AddResult(const std::vector<int>& cards) = 0;
    virtual void HideHint() = 0;
    virtual void DragCard(plat::Vec2 position) = 0;
    // A completed move: fly the run to place `collum`, first card at `index`; turn `cardflip` up after.
    virtual void Handle_OnCardEndDrag(plat::Vec3 position, int collum, int index, int cardflip,
                                      int value) = 0;
    // A refused move: the run goes back to its own place.
    virtual void Handle_OnCardEndDrag(plat::Vec3 position, int index, int collum) = 0;
    virtual void BlockClick() = 0;
    virtual void BlockAllCard() = 0;
    virtual void Undo(const ::Undo& undo, int cardflip, bool isFlip) = 0;
    virtual void HandleShowHint(std::vector<Hint>& hintdes) = 0;
};
