// The deck order of a deal: shuffle, sorted hidden cards in columns 5 and 6, the low-card check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "engine/CardControl.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using Deck = std::array<int, GameData::NUMBER_CARD>;

Deck Identity() {
    Deck d;
    std::iota(d.begin(), d.end(), 0);
    return d;
}

class DealPreparation : public ::testing::Test {
  protected:
    void SetUp() override { plat::Log::SetEcho(false); }
    // The forced lower bound is global to Random; left on, it would make the shuffles of later
    // tests all alike.
    void TearDown() override {
        plat::Random::ForceLowerBound(false);
        plat::Log::SetEcho(true);
    }
};

TEST_F(DealPreparation, InitModeGivesTheIdentityOrder) {
    Deck d;
    // -1 is no card, so a position the constructor failed to write would show in the comparison.
    d.fill(-1);
    CardControl(d, GameData::eCardControl::Init);
    EXPECT_EQ(d, Identity());
}

// With each random draw at its lowest value the shuffle has one known result: every card moves one
// place forward and card 0 goes to the end. Card 51 lands at position 50, as the test of the last
// card below demands for any draw.
TEST_F(DealPreparation, ShuffleAtTheLowerBoundRotatesLeftByOne) {
    plat::Random::ForceLowerBound(true);
    Deck d = Identity();
    CardControl(d, GameData::eCardControl::Shuffer);
    for (int p = 0; p < 51; ++p) EXPECT_EQ(d[p], p + 1) << "position " << p;
    EXPECT_EQ(d[51], 0);
}

TEST_F(DealPreparation, TinyDecksAreLeftAlone) {
    std::vector<int> one{7}, none;
    CardControl().ShufferCards(one);
    CardControl().ShufferCards(none);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(none.empty());
}

// Real random draws here: the place of card 51 follows from how the shuffle works, not from
// chance, so it must hold in each round.
TEST_F(DealPreparation, TheLastCardAlwaysEndsSecondToLast) {
    for (int round = 0; round < 50; ++round) {
        Deck d = Identity();
        CardControl().ShufferCards(d);
        ASSERT_EQ(d[50], 51) << "round " << round;
    }
}

// Column n starts at n(n + 1) / 2, for example 15 for column 5. The value for 7, 28, is where the
// stock begins.
TEST_F(DealPreparation, ColumnStartsAreTriangularNumbers) {
    const int want[] = {0, 1, 3, 6, 10, 15, 21, 28};
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(CardControl::SumNumber(n), want[n]) << n;
}

TEST_F(DealPreparation, ColumnSortPutsTheHiddenCardsInDescendingOrderAndTouchesNothingElse) {
    Deck d = Identity();
    std::reverse(d.begin() + 10, d.end());  // some disorder across columns 4..6
    // The reversal alone leaves these columns descending already (position p holds 61 - p), so the
    // two swaps give the sort something to do.
    std::swap(d[16], d[19]);
    std::swap(d[22], d[25]);
    const Deck before = d;
    CardControl().ShufferCollum(d, 5);
    CardControl().ShufferCollum(d, 6);
    for (int p = 15; p < 19; ++p) EXPECT_GT(d[p], d[p + 1]) << p;
    for (int p = 21; p < 26; ++p) EXPECT_GT(d[p], d[p + 1]) << p;
    // Descending order alone would also pass with a card lost or doubled; the hidden cards must be
    // the same five and six as before.
    EXPECT_TRUE(std::is_permutation(d.begin() + 15, d.begin() + 20, before.begin() + 15));
    EXPECT_TRUE(std::is_permutation(d.begin() + 21, d.begin() + 27, before.begin() + 21));
    for (int p : {0, 14, 20, 27, 28, 51}) EXPECT_EQ(d[p], before[p]) << "position " << p << " is not hidden";
}

// Values 0 to 7 are the aces and twos, four suits each, and count as low. For column 3 the bottom
// is position 6, so a low card there trades with position 6 + 2 = 8.
TEST_F(DealPreparation, LowCardCheck) {
    struct Case {
        int collum, bottomValue, partner;  // partner -1: nothing moves
    } cases[] = {
        {3, 7, 8},              // a two at the bottom of column 3 trades with column position 2
        {3, 8, -1},             // a three stays
        {3, 0, 8},              // an ace
        {4, 3, 12},             // column 4: always column position 2
        {4, 8, -1}, {2, 6, 5},  // column 2: the reversed bounds are mirrored, the partner is the top card
        {2, 9, -1},
    };
    for (const Case& c : cases) {
        Deck d = Identity();
        const int s = CardControl::SumNumber(c.collum);
        // Swapping the wanted value in, rather than writing it, keeps all 52 cards in the deck
        // once each.
        std::swap(d[s], d[std::find(d.begin(), d.end(), c.bottomValue) - d.begin()]);
        const Deck before = d;
        CardControl().CheckCollum(d, c.collum);
        if (c.partner < 0) {
            EXPECT_EQ(d, before) << "column " << c.collum << " value " << c.bottomValue;
            continue;
        }
        EXPECT_EQ(d[c.partner], c.bottomValue) << "column " << c.collum;
        EXPECT_EQ(d[s], before[c.partner]) << "column " << c.collum;
        // Undoing the one expected trade must give back the deck as it was.
        Deck rest = d;
        std::swap(rest[s], rest[c.partner]);
        EXPECT_EQ(rest, before) << "only the two positions change";
    }
}

}  // namespace
