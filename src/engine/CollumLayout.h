#pragma once
// Where the cards of a tableau column lie. Cards step down by CARD_RATIO; a column long enough to reach
// the lowest line cards may use (the top of the play screen's bottom bar) steps closer, its face-down
// cards first, so that its last card stays whole on the screen. The views, the landing of every move and
// the undo flights all place cards through here, so what is drawn and where cards land agree.
#include "engine/Compute.h"

namespace CollumLayout {

// Height kept clear at the bottom of the screen for tableau cards, as a share of the screen width (the
// play screen's bar is laid out in units of the width); 0 lets columns grow freely.
inline float BottomReserve = 0;

// Lowest world y the bottom edge of a tableau card may reach, from the screen metrics and the reserve.
float FloorY();

struct Steps {
    float faceDown;  // below a face-down card
    float faceUp;    // below a face-up card
};

// The steps of a column of `count` cards whose first `faceDown` cards are face down, its first card at
// baseY.
Steps StepsFor(float baseY, int count, int faceDown);

// Distance below the column's first card of the card at `index`.
float Offset(float baseY, int index, int count, int faceDown);

// World y of the card at `index` of tableau column `collum` as the board model holds it now (a column
// holding fewer cards is treated as holding index + 1).
float CardY(const Compute& compute, int collum, int index);

}  // namespace CollumLayout
