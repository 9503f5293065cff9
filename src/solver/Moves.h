#pragma once
// The moves of the search over a Position. Cards of the stock are reached by "macro" moves: every
// waste card that some number of stock taps brings to the top is one move, with its tap count.
#include <cstdint>
#include <vector>

#include "solver/Position.h"

namespace solver {

enum class MoveKind : uint8_t { ColumnToColumn, ColumnToHome, TalonToColumn, TalonToHome, HomeToColumn };

struct Move {
    MoveKind kind = MoveKind::ColumnToColumn;
    uint8_t from = 0;     // column, or suit for HomeToColumn
    uint8_t index = 0;    // first card of the run in the column
    uint8_t to = 0;       // column (foundation moves go to the card's own suit)
    uint8_t taps = 0;     // stock taps before a talon card is taken
    uint8_t wasteAt = 0;  // the waste boundary those taps reach; the card taken is talon[wasteAt - 1]
    int16_t score = 0;    // ordering: larger first
    uint64_t key = 0;     // the search's key of the position the move makes, once it is known
    // With the key, the new parts of it of the column the move puts cards on and of the one it takes
    // them from (as far as the move has them): the child's frame takes them instead of working them
    // out again.
    uint64_t toMix = 0, fromMix = 0;
};

// What the move before asks of the next one. A move that only rearranges the columns is worth making
// only for what it makes possible, and that can always be done right after it (anything else in
// between could as well come first):
// - a run taken off the top of a column's face-up cards (no card turned up) bares the card under it:
//   the next move uses that card (it goes home, something goes onto it, or it moves on);
// - a column emptied by a move between columns takes a king next;
// - a card taken back from its foundation takes a card next, or the next card of that suit comes
//   back after it;
// - in draw one, where every stock card can be had at any time, a stock card put on a column takes a
//   card next (or moves on).
struct Need {
    enum class Kind : uint8_t { None, UseTop, King, OntoReturned } kind = Kind::None;
    uint8_t column = 0;
    uint8_t suit = 0;  // OntoReturned: the returned card's suit
    // The card at the bottom of the column named (there is one but for a king's need, whose empty
    // columns are all alike): the table's key is the same for any order of the columns, so the
    // need's tag names the column by what it holds, not by where it stands.
    uint8_t bottom = 0;
    constexpr uint64_t Key() const {
        return kind == Kind::None ? 0 : static_cast<uint64_t>(kind) << 6 | (kind == Kind::King ? 0 : bottom);
    }
};

// The card a move takes.
int MovedCard(const Position& p, const Move& m);

// The need a move leaves, judged on the position before it.
inline Need NeedAfter(const Position& before, const Move& m) {
    Need n;
    switch (m.kind) {
        case MoveKind::ColumnToColumn:
            if (m.index > before.down[m.from]) {
                n.kind = Need::Kind::UseTop;
                n.column = m.from;
            } else if (m.index == 0) {
                n.kind = Need::Kind::King;
                n.column = m.from;
            }
            break;
        case MoveKind::TalonToColumn:
            // In draw one the card could come from the stock whenever it is wanted: put on a column,
            // it is worth it only for what goes onto it next.
            if (!before.drawThree) {
                n.kind = Need::Kind::UseTop;
                n.column = m.to;
            }
            break;
        case MoveKind::HomeToColumn:
            n.kind = Need::Kind::OntoReturned;
            n.column = m.to;
            n.suit = m.from;
            break;
        default:
            break;
    }
    if (n.kind != Need::Kind::None && n.kind != Need::Kind::King)
        n.bottom =
            static_cast<uint8_t>(before.len[n.column] > 0 ? before.col[n.column][0] : MovedCard(before, m));
    return n;
}

// A table key's top 16 bits are free of the bits that choose its bucket: a need's tag lies in the
// low kNeedBits of them (KeySet::Tagged), the canonical boundary xored in above (kBoundaryShift).
constexpr int kNeedBits = kBoundaryShift - 48;
static_assert(Need{Need::Kind::OntoReturned, 0, 0, GameData::NUMBER_CARD - 1}.Key() < (1u << kNeedBits) - 1 &&
              kMaxTalon < 32);

// Takes the tags (the top 16 bits of a stored key xored with this position's plain key, the same
// cards) under which the table covers a position with this canonical boundary, with or without a
// need: a boundary in `reaching` (Position::BoundariesReaching), without a need. The same cards
// there have every move this position has, since taps are free, and more. (Covers under the same
// need as well searched no fewer positions on the big deals, and would double the tags a look
// takes, and so its chance of a false match.)
struct CoverTags {
    int boundary;
    uint32_t reaching;
    bool operator()(uint64_t tag) const {
        const uint64_t b = (tag >> kNeedBits) ^ static_cast<uint64_t>(boundary);
        return b < 32 && (reaching >> b & 1) && (tag & ((1u << kNeedBits) - 1)) == 0;
    }
};

// A card that may go home at once without losing any way to win: aces and twos, and cards whose two
// lower cards of the other colour and the other lower card of their own colour are home, so nothing
// that still matters can ever want to lie on them.
bool SafeHome(const Position& p, int card);

// The top card of column `c` goes home, and could come straight back to where it lies: it sits on a
// face-up card (its host), or it is a king alone in its column. The position after the move home
// reaches the one before in one move (the card back), so it is won whenever that one is: the move
// home is as good as any other.
bool HomeAndBack(const Position& p, int c);

// The moves from `p` that meet `need`, best first, appended to `out`. Without a need, when a safe
// move home exists it is the only move given (returns true then).
bool GenerateMoves(const Position& p, const Need& need, std::vector<Move>& out);

// `m`, made right after `via` from `before`, takes the run `via` moved between columns back where
// it was: the two make `before` again.
inline bool Undoes(const Position& before, const Move& via, const Move& m) {
    return via.kind == MoveKind::ColumnToColumn && m.kind == MoveKind::ColumnToColumn && m.from == via.to &&
           m.to == via.from && m.index == before.len[via.to] && via.index > before.down[via.from];
}

void Apply(Position& p, const Move& m);

// The Key() of the position after `m`, without making it, from the parts of p's key: each column's
// ColumnMix, their sum and the RestMix. The touched columns' new ColumnMix go to m.toMix and
// m.fromMix.
uint64_t KeyAfter(const Position& p, const std::array<uint64_t, kColumns>& mix, uint64_t columns,
                  uint64_t rest, Move& m);

}  // namespace solver
