#pragma once
// The move rules over the board model: what may be picked up, which places take a card, whether a
// dragged card is over a place, and which moves are worth suggesting as hints. Stateless.
#include <array>
#include <vector>

#include "engine/GameData.h"
#include "engine/Hint.h"
#include "platform/Types.h"

using CollumLists = std::array<std::vector<int>, GameData::TOTAL_COLLUM>;
using LastCardValues = std::array<int, GameData::TOTAL_COLLUM>;
using CollumPositions = std::array<plat::Vec2, GameData::TOTAL_COLLUM>;
using FaceDownCounts = std::array<int, GameData::NUMBER_COLLUM>;

class Rule {
  public:
    static int Rank(int value) { return value / 4; }
    static int Suit(int value) { return value % 4; }
    static int Colour(int value) { return (value % 4) / 2; }

    // May the card at `index` of place `collum` be picked up together with everything above it.
    bool CheckInCollum(const CollumLists& Collums, int index, int collum) const;
    // Appends every place that may receive `value` (the bottom card of `currentdrag`): foundations
    // first, then tableau columns, each in ascending order. `result` is not emptied first.
    void CheckAllCollum(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                        std::vector<int>& result, int collum, const std::vector<int>& currentdrag) const;
    // Is a dragged card at `position` over the place at `des` (isDes: a foundation).
    bool CheckPosition(plat::Vec2 position, plat::Vec2 des, bool isDes) const;

    // Hint rule for a tableau card: between columns only moves that uncover a face-down card or empty
    // a column count, and only a column's top card is suggested for a foundation. `cardflip` holds the
    // face-down count of each tableau column.
    bool CheckHintAllCollum(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                            int collum, int index, const FaceDownCounts& cardflip) const;
    void CheckHintAllCollum(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                            std::vector<int>& result, int collum, int index,
                            const FaceDownCounts& cardflip) const;
    void ComputeHintDes(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                        int collum, int index, const CollumPositions& pos, Hint& hintdes,
                        const FaceDownCounts& cardflip) const;

    // Hint rule for a waste card: the placement rules applied to that single card.
    bool CheckHintDrawCard(const std::vector<int>& listcarddraw, const CollumLists& collums,
                           const LastCardValues& lastvaluecollums) const;
    bool CheckHintDrawCard(const std::vector<int>& listcarddraw, const CollumLists& collums,
                           const LastCardValues& lastvaluecollums, int index) const;
    void ComputeHintDrawCard(const std::vector<int>& listcarddraw, const CollumLists& collums,
                             const CollumPositions& pos, const LastCardValues& lastvaluecollums,
                             Hint& hint) const;

  private:
    // Each test below fills `des` (and `pos`) when given, and otherwise stops at the first hit.
    bool HintCollumTargets(const CollumLists& collums, const LastCardValues& last, int value, int collum,
                           int index, const FaceDownCounts& cardflip, const CollumPositions* pos,
                           Hint* hint) const;
    bool HintDrawTargets(int value, const CollumLists& collums, const LastCardValues& last,
                         const CollumPositions* pos, Hint* hint) const;
};
