#pragma once
// The solver's own compact position: the seven columns with their face-down counts, the number of
// cards home per suit, and the stock and the waste as one row of cards with a boundary. Every card is
// known. Small and flat, so the search can copy it freely.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Rule.h"

namespace solver {

constexpr int kColumns = GameData::NUMBER_COLLUM;
constexpr int kSuits = GameData::DESTINATION;
constexpr int kMaxColumn = 20;  // six face-down cards under a run from king to ace, and room to spare
constexpr int kMaxTalon = GameData::NUMBER_CARDDRAW;

inline int Rank(int card) {
    return card / 4;
}
inline int Suit(int card) {
    return card % 4;
}
inline int Colour(int card) {
    return (card % 4) / 2;
}
// a may lie on b in a column: one rank lower and the other colour.
inline bool FitsOn(int a, int b) {
    return Colour(a) != Colour(b) && Rank(b) - Rank(a) == 1;
}

// The stock and the waste together: `talon` is the waste from its bottom to its top followed by the
// stock from its top down, so a draw only moves the boundary `waste` forwards and turning the waste
// over sets it back to 0 without changing the row. Taking the waste's top removes talon[waste - 1].
// The key holds the canonical boundary xored into these bits, above those that choose a bucket of
// the table (KeySet): the same cards with every boundary and need share a cache line there.
constexpr int kBoundaryShift = 58;

struct Position {
    std::array<std::array<uint8_t, kMaxColumn>, kColumns> col{};
    std::array<uint8_t, kColumns> len{};
    std::array<uint8_t, kColumns> down{};  // face-down cards at the bottom of each column
    std::array<uint8_t, kSuits> home{};    // cards on the foundation of each suit
    std::array<uint8_t, kMaxTalon> talon{};
    uint8_t talonLen = 0;
    uint8_t waste = 0;  // cards of the talon in the waste
    bool drawThree = false;

    int Top(int c) const { return len[c] ? col[c][len[c] - 1] : -1; }
    int HomeCount() const { return home[0] + home[1] + home[2] + home[3]; }
    bool Won() const { return HomeCount() == GameData::NUMBER_CARD; }
    int FaceDownCount() const;
    // Goes home next: the card is the next rank of its suit.
    bool GoesHome(int card) const { return home[Suit(card)] == Rank(card); }

    // Where the boundary stands after one tap on the stock (a draw, or turning the waste over).
    int AfterTap(int waste) const { return AfterTap(waste, talonLen); }
    int AfterTap(int waste, int talonLength) const {
        if (waste >= talonLength) return 0;  // the stock is empty: the waste turns over
        if (drawThree && talonLength - waste >= 3) return waste + 3;
        return waste + 1;  // draw one, or only one or two cards left in the stock
    }
    // The stock's boundary with every boundary it can reach by taps and back counted as one: the key
    // part of the talon that decides what can still be reached.
    int CanonicalWaste() const { return CanonicalWaste(waste, talonLen); }
    int CanonicalWaste(int waste, int talonLength) const;
    // The canonical boundaries other than `canonical` whose taps reach it, as bits: in draw three a
    // boundary off the cycle is passed on by threes and then joins the cycle, so the same cards with
    // such a boundary have every move these have, and more.
    uint32_t BoundariesReaching(int canonical, int talonLength) const;
    // Order-independent over the columns: two positions that differ only in the order of their
    // columns play the same.
    uint64_t Key() const;
    // Key() is the sum of the columns' parts, each hashed alone, with the rest's part: a move
    // touches one or two columns, so a search recomputes only those.
    uint64_t ColumnMix(int c) const;
    uint64_t RestMix() const;
    // The same parts for a position one move away, without making it: column `c` cut to its first
    // `keep` cards with `down` of them face down, and `add` cards put on it; the rest with these
    // home piles and this talon length and boundary.
    uint64_t ColumnMixAfter(int c, int keep, int down, const uint8_t* add, int addCount) const;
    uint64_t RestMixAfter(const std::array<uint8_t, kSuits>& home, int talonLen, int waste) const;
    // Every card exactly once, each column's face-up part a proper run, home piles in range.
    bool Valid() const;
};

// Where the engine keeps the foundation of each suit: place code 7..10, or -1 while the suit has none.
using FoundationSlots = std::array<int, kSuits>;

// The engine's board (places 0..10, face-down counts) and the stock's two lists, top card last: a
// copy of Compute's Collums and CardFlip and of the stock's lists, made on the main thread, is all a
// search on a worker thread needs.
struct EngineBoard {
    CollumLists collums{};
    FaceDownCounts cardFlip{};
    std::vector<int> stock;
    std::vector<int> waste;
    bool drawThree = false;
};

// Fails (false) when the board is not a full, consistent deal of 52 cards.
bool FromEngine(const EngineBoard& board, Position& out, FoundationSlots& slots);

}  // namespace solver
