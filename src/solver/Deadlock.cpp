#include "solver/Deadlock.h"

namespace solver {
namespace {
constexpr int kCards = GameData::NUMBER_CARD;
constexpr int kKing = 12;
constexpr int8_t kNotInColumn = -2, kNothing = -1;

// The least set of things that could ever happen, each allowed only by things that happen before it,
// grown card by card from a work list. Each fact only ever turns true, so every card is looked at a
// few times at most.
struct Relaxation {
    const Position& p;
    // For a card in a column, the card lying directly on it at the start (kNothing on top), and the
    // card it lies on (kNothing at the bottom); kNotInColumn for cards of the talon or home.
    std::array<int8_t, kCards> above{}, below{};
    std::array<bool, kCards> free{};       // home, or a talon card the taps could bring to the top
    std::array<int8_t, kCards> talonAt{};  // a talon card's index in the talon, else -1
    uint32_t reached = 0;                  // talon cards the taps could bring to the top
    uint32_t takenAt = 0;                  // talon cards that could leave the talon
    int takenCount = 0;
    std::array<bool, kCards> movable{};  // face up in its column, or could come face up
    std::array<bool, kCards> top{};      // could be a column's top card, so another card could go on it
    std::array<bool, kCards> leave{};    // a column card could leave its place (with what lies on it)
    std::array<bool, kCards> home{};     // could go home
    bool emptyable = false;              // some column could be empty
    std::array<int8_t, kCards * 8> work{};
    int pending = 0;
    std::array<bool, kCards> queued{};

    explicit Relaxation(const Position& pos) : p(pos) {
        above.fill(kNotInColumn);
        below.fill(kNotInColumn);
        for (int s = 0; s < kSuits; ++s)
            for (int r = 0; r < p.home[s]; ++r) home[r * 4 + s] = free[r * 4 + s] = true;
        talonAt.fill(-1);
        for (int i = 0; i < p.talonLen; ++i) talonAt[p.talon[i]] = static_cast<int8_t>(i);
        ReachTalon();
        for (int c = 0; c < kColumns; ++c) {
            if (p.len[c] == 0) emptyable = true;
            for (int i = 0; i < p.len[c]; ++i) {
                const int v = p.col[c][i];
                above[v] = static_cast<int8_t>(i + 1 < p.len[c] ? p.col[c][i + 1] : kNothing);
                below[v] = static_cast<int8_t>(i > 0 ? p.col[c][i - 1] : kNothing);
                movable[v] = i >= p.down[c];
                top[v] = i == p.len[c] - 1;
            }
        }
        for (int v = 0; v < kCards; ++v) Queue(v);
    }

    // Which talon cards the taps could bring to the waste's top. In draw one every one. In draw three,
    // while no card before it and not the card after it ever leave the talon, a card keeps its index
    // and is the top only at a boundary the taps reach by threes from 0 or from the boundary now, or
    // in the last two places of the talon, which is no shorter than the cards that cannot leave it.
    // Bit i of a mask stands for the talon's card i.
    void ReachTalon() {
        const int n = p.talonLen, w = p.waste;
        const uint32_t all = n >= 32 ? ~0u : (1u << n) - 1;
        uint32_t reach = all;
        if (p.drawThree) {
            reach = 0x00924924u | takenAt >> 1;  // (i + 1) % 3 == 0, or the next card taken
            if (w > 0) reach |= 0x49249249u << (w - 1);
            const int tail = n - takenCount - 2;
            reach |= tail <= 0 ? all : all & ~((1u << tail) - 1);
            if (takenAt) reach |= ~((takenAt & -takenAt) * 2 - 1);  // after the first taken card
        }
        for (uint32_t add = reach & all & ~reached; add; add &= add - 1) {
            const int v = p.talon[__builtin_ctz(add)];
            free[v] = true;
            Queue(v);
        }
        reached |= reach & all;
    }
    void Queue(int v) {
        if (v < 0 || v >= kCards || queued[v]) return;
        queued[v] = true;
        work[pending++] = static_cast<int8_t>(v);
    }
    // The cards that could lie on `v`: one rank lower, the other colour.
    void QueueGuests(int v) {
        const int r = Rank(v);
        if (r == 0) return;
        const int opp = Colour(v) == 0 ? 2 : 0;
        Queue((r - 1) * 4 + opp);
        Queue((r - 1) * 4 + opp + 1);
    }
    bool Placeable(int v) const {
        const int r = Rank(v);
        if (r == kKing) return emptyable;
        const int opp = Colour(v) == 0 ? 2 : 0;
        return top[(r + 1) * 4 + opp] || top[(r + 1) * 4 + opp + 1];
    }
    void Look(int v) {
        const int r = Rank(v);
        const bool placeable = Placeable(v);
        if (!top[v] && (((free[v] || movable[v]) && placeable) || (above[v] >= 0 && leave[above[v]]))) {
            top[v] = true;
            QueueGuests(v);
        }
        if (top[v]) movable[v] = true;
        if (talonAt[v] >= 0 && free[v] && !(takenAt >> talonAt[v] & 1) &&
            (placeable || r == 0 || home[v - 4])) {
            takenAt |= 1u << talonAt[v];
            ++takenCount;
            if (p.drawThree) ReachTalon();
        }
        if (!home[v] && (r == 0 || home[v - 4]) && (top[v] || free[v])) {
            home[v] = true;
            if (r < kKing) Queue(v + 4);
        }
        if (below[v] != kNotInColumn && !leave[v] && movable[v] && (placeable || (top[v] && home[v]))) {
            leave[v] = true;
            if (below[v] >= 0) {
                Queue(below[v]);
            } else if (!emptyable) {
                emptyable = true;
                for (int s = 0; s < kSuits; ++s) Queue(kKing * 4 + s);
            }
        }
    }
    bool AllHome() {
        while (pending > 0) {
            const int v = work[--pending];
            queued[v] = false;
            Look(v);
        }
        for (int v = 0; v < kCards; ++v)
            if (!home[v]) return false;
        return true;
    }
};
}  // namespace

bool Deadlocked(const Position& p) {
    Relaxation r(p);
    return !r.AllHome();
}

}  // namespace solver
