#include "solver/Deadlock.h"

namespace solver {

bool Deadlocked(const Position& p) {
    constexpr int kCards = GameData::NUMBER_CARD;
    // Reachable: the card can be got at (home, in the stock or the waste, face up, or everything
    // above it can leave). Home: it can go home. Leave: it can leave its column.
    std::array<bool, kCards> reach{}, home{}, leave{};
    for (int s = 0; s < kSuits; ++s)
        for (int r = 0; r < p.home[s]; ++r) reach[r * 4 + s] = home[r * 4 + s] = leave[r * 4 + s] = true;
    for (int i = 0; i < p.talonLen; ++i) reach[p.talon[i]] = leave[p.talon[i]] = true;
    for (int c = 0; c < kColumns; ++c)
        for (int i = p.down[c]; i < p.len[c]; ++i) reach[p.col[c][i]] = true;
    for (bool changed = true; changed;) {
        changed = false;
        for (int v = 0; v < kCards; ++v) {
            if (!reach[v]) continue;
            const int r = Rank(v), s = Suit(v);
            if (!home[v] && (r == 0 || home[v - 4])) home[v] = changed = true;
            if (!leave[v]) {
                // Onto one of its two hosts (the next rank up in the other colour), home, or a king
                // into a column emptied some time.
                const int oppA = s < 2 ? 2 : 0;
                const bool host = r < 12 && (reach[(r + 1) * 4 + oppA] || reach[(r + 1) * 4 + oppA + 1]);
                if (host || home[v] || r == 12) leave[v] = changed = true;
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            // A column's hidden cards come up from the top once the run above them (its first card
            // leading) and every hidden card above can leave.
            if (p.down[c] == 0) continue;
            bool above = leave[p.col[c][p.down[c]]];
            for (int i = p.down[c] - 1; i >= 0 && above; --i) {
                const int v = p.col[c][i];
                if (!reach[v]) reach[v] = changed = true;
                above = leave[v];
            }
        }
    }
    for (int v = 0; v < kCards; ++v)
        if (!home[v]) return true;
    return false;
}

}  // namespace solver
