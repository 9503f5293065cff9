/*
 * Decides which cards may move and where, from card numbers alone: four consecutive values share a
 * rank, and the remainder gives suit and colour. Places 0 to 6 are tableau columns and 7 to 10 are
 * foundations. Callers pass the lists together with an array of their last cards, and the two must
 * agree, since the lists tell whether a place is empty and the array tells what lies on top. The
 * hint methods all funnel into two private tests, one for tableau cards and one for waste cards,
 * which either answer yes or no or fill a Hint.
 */
#include "engine/Rule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace {
constexpr int kFirstFoundation = GameData::NUMBER_COLLUM;
constexpr int kLastFoundation = GameData::NUMBER_COLLUM + GameData::DESTINATION - 1;
constexpr int kKing = 12;

// Codes 11 and 12 appear in moves but have no list, so they must not be used as an index.
bool IsBoardPlace(int collum) {
    return collum >= 0 && collum < GameData::TOTAL_COLLUM;
}
}  // namespace

bool Rule::CheckInCollum(const CollumLists& Collums, int index, int collum) const {
    // Lets code 12 through before the board check; code 11 is not above the total and is refused
    // below.
    if (collum > GameData::TOTAL_COLLUM) return true;  // a waste card is always taken alone
    if (!IsBoardPlace(collum)) {
        plat::Log::Info("CheckInCollum: no place " + std::to_string(collum));
        return false;
    }
    const std::vector<int>& list = Collums[collum];
    const int count = static_cast<int>(list.size());
    if (count < 2) return true;
    // A top card needs no run check, and an index past the end passes too.
    if (index >= count - 1) return true;
    if (index < 0) return false;
    // Each neighbouring pair must alternate in colour and drop by one rank: 40 then 38 passes
    // (ranks 10 and 9, colours 0 and 1), while 40 then 37 fails because both have colour 0.
    for (int i = index; i <= count - 2; ++i) {
        const int a = list[i], b = list[i + 1];
        if (Colour(a) == Colour(b)) return false;
        if (Rank(a) - Rank(b) != 1) return false;
    }
    return true;
}

// The source place `collum` is not consulted, so a caller that cares must drop the source from the
// result itself.
void Rule::CheckAllCollum(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                          std::vector<int>& result, int collum, const std::vector<int>& currentdrag) const {
    const int r = Rank(value);
    for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
        if (r == 0) {
            // An ace is offered every empty foundation, since none is tied to a suit until its
            // first card lies there.
            if (collums[f].empty()) result.push_back(f);
        } else if (!collums[f].empty() && r - Rank(lastvaluecollums[f]) == 1 &&
                   Suit(value) == Suit(lastvaluecollums[f]) && currentdrag.size() == 1) {
            // Example: 21 (rank 5, suit 1) goes on 17 (rank 4, suit 1), but only as a single card.
            result.push_back(f);
        }
    }
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        if (collums[c].empty()) {
            if (r == kKing) result.push_back(c);
        } else if (Colour(value) != Colour(lastvaluecollums[c]) && Rank(lastvaluecollums[c]) - r == 1) {
            // Example: 22 (rank 5, colour 1) goes on 24 (rank 6, colour 0). The run's length does
            // not matter here.
            result.push_back(c);
        }
    }
}

bool Rule::CheckPosition(plat::Vec2 position, plat::Vec2 des, bool isDes) const {
    const float limit = GameData::CARD_PADDING_WIDTH + GameData::CARD_WIDTH * 0.5f;
    if (std::fabs(position.x - des.x) > limit) return false;
    // The height test is one-sided. With a card height of 2 and a place at y 5, a foundation
    // accepts any y above 3, and a column any y below 7, however far down, because its cards fan
    // downwards.
    if (isDes) return position.y + GameData::CARD_HEIGHT > des.y;
    return des.y + GameData::CARD_HEIGHT > position.y;
}

bool Rule::HintCollumTargets(const CollumLists& collums, const LastCardValues& last, int value, int collum,
                             int index, const FaceDownCounts& cardflip, const CollumPositions* pos,
                             Hint* hint) const {
    // Keeps out foundation and waste codes, for which `cardflip` has no entry.
    if (collum < 0 || collum >= GameData::NUMBER_COLLUM) return false;
    const int count = static_cast<int>(collums[collum].size());
    bool found = false;
    // Returns whether to go on looking: false ends the search at the first hit when there is no
    // hint to fill.
    auto add = [&](int des, plat::Vec3 at) {
        found = true;
        if (!hint) return false;  // a yes/no question stops at the first hit
        hint->ListDes.push_back(des);
        hint->ListPos.push_back(at);
        return true;
    };
    // Cards lying above this one would have to move along, and a foundation takes one at a time.
    const bool isTop = index == count - 1;
    for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
        bool ok;
        if (Rank(value) == 0)
            ok = collums[f].empty();
        else
            ok = !collums[f].empty() && Suit(last[f]) == Suit(value) && Rank(value) - Rank(last[f]) == 1 &&
                 isTop;
        if (!ok) continue;
        // The third coordinate comes from the size of the source column, not of the target: a card
        // leaving a column of 6 gets -6.
        const plat::Vec3 at = pos ? plat::Vec3((*pos)[f], static_cast<float>(-count)) : plat::Vec3{};
        if (!add(f, at)) return true;
    }
    // Only moves that uncover a face-down card (or start from the bottom) are worth suggesting.
    const bool freesSomething = index == 0 || (index - 1 < cardflip[collum]);
    // With 3 cards face down, index 3 frees one (2 < 3) but index 4 does not (3 < 3 fails), so
    // splitting a face-up run is not suggested.
    for (int t = 0; t < GameData::NUMBER_COLLUM; ++t) {
        const int nt = static_cast<int>(collums[t].size());
        bool ok;
        if (nt == 0)
            ok = Rank(value) == kKing && index != 0;  // a king at the bottom already has its own column
        else
            ok = Colour(last[t]) != Colour(value) && Rank(last[t]) - Rank(value) == 1 && freesSomething;
        if (!ok) continue;
        // The landing spot lies one CARD_RATIO step lower for each card already there, so a column
        // of 3 is met 3 steps below its origin.
        const plat::Vec3 at =
            pos ? plat::Vec3((*pos)[t].x, (*pos)[t].y - GameData::CARD_RATIO * nt, static_cast<float>(-count))
                : plat::Vec3{};
        if (!add(t, at)) return true;
    }
    return found;
}

bool Rule::CheckHintAllCollum(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                              int collum, int index, const FaceDownCounts& cardflip) const {
    return HintCollumTargets(collums, lastvaluecollums, value, collum, index, cardflip, nullptr, nullptr);
}

void Rule::CheckHintAllCollum(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                              std::vector<int>& result, int collum, int index,
                              const FaceDownCounts& cardflip) const {
    if (!CheckHintAllCollum(collums, lastvaluecollums, value, collum, index, cardflip)) return;
    // Collects the movable card itself, not its targets, and at most once.
    if (std::find(result.begin(), result.end(), value) == result.end()) result.push_back(value);
}

void Rule::ComputeHintDes(const CollumLists& collums, const LastCardValues& lastvaluecollums, int value,
                          int collum, int index, const CollumPositions& pos, Hint& hintdes,
                          const FaceDownCounts& cardflip) const {
    // Source fields are set even when no target is found, and targets are appended, so pass a
    // fresh Hint and look at ListDes for success. ListCard is left to the caller.
    hintdes.Index = index;
    hintdes.Collum = collum;
    HintCollumTargets(collums, lastvaluecollums, value, collum, index, cardflip, &pos, &hintdes);
}

// Unlike the tableau test, this has no condition on uncovering a card: a waste card may go
// wherever it fits, and a king to any empty column.
bool Rule::HintDrawTargets(int value, const CollumLists& collums, const LastCardValues& last,
                           const CollumPositions* pos, Hint* hint) const {
    bool found = false;
    auto add = [&](int des, plat::Vec3 at) {
        found = true;
        if (!hint) return false;
        hint->ListDes.push_back(des);
        hint->ListPos.push_back(at);
        return true;
    };
    for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
        const int nf = static_cast<int>(collums[f].size());
        const bool ok = Rank(value) == 0
                            ? nf == 0
                            : nf > 0 && Suit(last[f]) == Suit(value) && Rank(value) - Rank(last[f]) == 1;
        if (!ok) continue;
        // Here the third coordinate follows the target's own card count.
        const plat::Vec3 at = pos ? plat::Vec3((*pos)[f], static_cast<float>(-nf)) : plat::Vec3{};
        if (!add(f, at)) return true;
    }
    for (int t = 0; t < GameData::NUMBER_COLLUM; ++t) {
        const int nt = static_cast<int>(collums[t].size());
        const bool ok = nt == 0 ? Rank(value) == kKing
                                : Colour(last[t]) != Colour(value) && Rank(last[t]) - Rank(value) == 1;
        if (!ok) continue;
        const plat::Vec3 at =
            pos ? plat::Vec3((*pos)[t].x, (*pos)[t].y - GameData::CARD_RATIO * nt, static_cast<float>(-nt))
                : plat::Vec3{};
        if (!add(t, at)) return true;
    }
    return found;
}

bool Rule::CheckHintDrawCard(const std::vector<int>& listcarddraw, const CollumLists& collums,
                             const LastCardValues& lastvaluecollums) const {
    // Calling back() on an empty vector is undefined, so this test must come first.
    if (listcarddraw.empty()) return false;
    return HintDrawTargets(listcarddraw.back(), collums, lastvaluecollums, nullptr, nullptr);
}

bool Rule::CheckHintDrawCard(const std::vector<int>& listcarddraw, const CollumLists& collums,
                             const LastCardValues& lastvaluecollums, int index) const {
    // Any card of the list can be asked about, not just the newest; an index outside it simply has
    // no move.
    if (index < 0 || index >= static_cast<int>(listcarddraw.size())) return false;
    return HintDrawTargets(listcarddraw[index], collums, lastvaluecollums, nullptr, nullptr);
}

void Rule::ComputeHintDrawCard(const std::vector<int>& listcarddraw, const CollumLists& collums,
                               const CollumPositions& pos, const LastCardValues& lastvaluecollums,
                               Hint& hint) const {
    if (listcarddraw.empty()) return;
    const int value = listcarddraw.back();
    // The card is recorded before any target is known, so a filled ListCard does not mean that a
    // move exists. Index and Collum are not written and keep the values the caller gave them.
    hint.ListCard.push_back(value);
    HintDrawTargets(value, collums, lastvaluecollums, &pos, &hint);
}
