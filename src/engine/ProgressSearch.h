#pragma once
// Can the deal still go anywhere? A bounded search over the moves between board places (tableau runs,
// tableau to foundation, foundation back to the tableau) for a position that turns up a face-down card,
// has more cards home than now, or takes a waste card onto the board. The loss test asks it once the
// stock is empty; moves that only shuffle cards between columns are no way forward.
#include <cstddef>
#include <vector>

#include "engine/Rule.h"

class ProgressSearch {
  public:
    // Positions looked at before the search gives up; it then answers that the deal can go on, so a
    // loss is never declared without proof.
    static constexpr std::size_t kLimit = 20000;

    // `waste` holds every card left in the waste; recycling brings each of them up again.
    static bool CanProgress(const CollumLists& collums, const FaceDownCounts& cardflip,
                            const std::vector<int>& waste, std::size_t limit = kLimit);
};
