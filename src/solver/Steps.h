#pragma once
// A solution in the engine's own terms, one player action a step: a tap on the stock, or a card (with
// everything above it) taken from a place and dropped on another, with the engine's place codes
// (0..6 columns, 7..10 foundations, 12 the waste) and the card's index in its place's list.
#include <string>
#include <vector>

#include "solver/Moves.h"
#include "solver/Position.h"

namespace solver {

struct Step {
    enum class Kind { Tap, Move } kind = Kind::Tap;
    int from = -1;
    int index = -1;
    int value = -1;
    int to = -1;
};

// `slots` gives the foundation place of each suit at `start` (FromEngine); an ace goes to the first
// empty foundation, as a tap would send it.
std::vector<Step> ToSteps(const Position& start, const FoundationSlots& slots,
                          const std::vector<Move>& moves);

// "tap" or "<value> <from>:<index> -> <to>", for logs and test messages.
std::string StepText(const Step& step);

}  // namespace solver
