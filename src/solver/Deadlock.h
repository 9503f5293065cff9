#pragma once
// A quick proof that a position is lost: a card that can never leave its column keeps every card
// beneath it from coming home. The test is generous to the player (it ignores timing and the stock's
// order), so when it finds a card that can never go home, no sequence of moves can.
#include "solver/Position.h"

namespace solver {

bool Deadlocked(const Position& p);

}  // namespace solver
