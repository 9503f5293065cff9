#pragma once
// A quick proof that a position is lost: what could ever happen, generous to the player (timing, the
// stock's order and which card takes a host first are ignored): a card can go on a host only if that
// host could be a column's top at some time, a card leaves its place only onto such a host, home, or
// (a king) into a column that could be empty, and a card under it comes up only once it leaves. When
// even so some card can never go home, no sequence of moves can bring it there.
#include "solver/Position.h"

namespace solver {

bool Deadlocked(const Position& p);

}  // namespace solver
