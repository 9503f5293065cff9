#pragma once
// A quick proof that a position is lost: what could ever happen, generous to the player (timing, the
// stock's order and which card takes a host first are ignored): a card can go on a host only if that
// host could be a column's top at some time, a card leaves its place only onto such a host, home, or
// (a king) into a column that could be empty, and a card under it comes up only once it leaves. When
// even so some card can never go home, no sequence of moves can bring it there. A card with another
// on it becomes a top only once that one leaves it.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/Position.h"

namespace solver {

bool Deadlocked(const Position& p);
// The same proof worked out card by card from a work list, as FamilyLost does it: slower, kept to
// check Deadlocked against.
bool DeadlockedByList(const Position& p);

// The same proof for every position with the same fixed cards (those face down, each column's first
// face-up card), cards home and talon, whatever the other face-up cards' places; and sharper: each way
// a fixed card could first leave its place is tried alone, its host's other guest waits until the
// card has left that host again (unless it could be off the host in time), and a fixed host it is
// put on stays until then. `tests`, when given, receives the number of relaxations the proof made.
bool FamilyLost(const Position& p, int* tests = nullptr);
// The same proof on the work-list form of the relaxation, kept to check FamilyLost against.
bool FamilyLostByList(const Position& p);
// A column's fixed part ends at this index: its first face-up card; -1 for a column that is empty
// or holds a king at its bottom with nothing face down (such a run could stand in any empty column).
int FamilyBase(const Position& p, int c);
// Alike for positions that differ only in those other face-up cards' places.
uint64_t FamilyKey(const Position& p);

// FamilyLost's verdicts for the families a search meets, in a small table where a newer family takes
// an older one's slot.
class FamilyVerdicts {
  public:
    // `nodes`: the positions searched so far. The proof costs from one to a few dozen lost-position
    // tests and pays off only where the search is stuck, so its tests are kept to one per
    // kNodesPerTest positions searched, none in the first kNodesBeforeProofs: a search that goes
    // well hardly pays for it.
    bool Lost(const Position& p, uint64_t nodes) {
        const uint64_t key = FamilyKey(p) | 1;  // the low bit holds the verdict; 0 is a free slot
        uint64_t& slot = slots_[(key >> 20) & (slots_.size() - 1)];
        if ((slot | 1) == key) return slot & 1;
        // Where the proof works it works early: a search whose first proofs all failed is
        // lost, if at all, in a way it does not see, and pays for it at a far lower rate.
        const uint64_t pace = found_ > 0 || proofs_ < kTrialProofs ? kNodesPerTest : kNodesPerTestIdle;
        if (nodes < kNodesBeforeProofs || work_ * pace > nodes) return false;
        int tests = 0;
        const bool lost = FamilyLost(p, &tests);
        work_ += static_cast<uint64_t>(tests);
        ++proofs_;
        found_ += lost;
        slot = lost ? key : key & ~uint64_t{1};
        // Small for short searches; a cache, so growing it may simply start it afresh.
        if (++computed_ > slots_.size() && slots_.size() < kMaxSlots) slots_.assign(slots_.size() * 4, 0);
        return lost;
    }

  private:
    static constexpr size_t kMaxSlots = 1 << 15;  // 256 KB
    static constexpr uint64_t kNodesPerTest = 8, kNodesBeforeProofs = 5000;
    static constexpr uint64_t kTrialProofs = 5000, kNodesPerTestIdle = 64;
    std::vector<uint64_t> slots_ = std::vector<uint64_t>(256, 0);
    uint64_t computed_ = 0, work_ = 0, proofs_ = 0, found_ = 0;
};

}  // namespace solver
