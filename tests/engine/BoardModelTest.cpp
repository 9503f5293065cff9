// Board model: layout of the places, the deal into the columns, reset and bookkeeping.
#include <atomic>
#include <numeric>
#include <thread>

#include "BoardFixture.h"

namespace engine_test {
namespace {

using plat::Vec2;

// Card value equals deck position, so the expected columns below can be read as ranges of
// positions.
std::vector<int> IdentityDeck() {
    std::vector<int> d(GameData::NUMBER_CARD);
    std::iota(d.begin(), d.end(), 0);
    return d;
}

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

using BoardModel = BoardTest;

// The cards are 1.2 wide with 0.3 between them, so columns stand 1.5 apart and seven of them
// centred on 0 run from -4.5 to 4.5. The upper row shares these x values: foundations over columns
// 0 to 3, waste over 5, stock over 6.
TEST_F(BoardModel, PortraitLayoutOfTheWorkedExample) {
    EXPECT_NEAR(GameData::CARD_PADDING_WIDTH, 0.3, 1e-5);
    const float tableauX[] = {-4.5f, -3.0f, -1.5f, 0.f, 1.5f, 3.0f, 4.5f};
    for (int c = 0; c < 7; ++c) ExpectNear(compute->PosCollums[c], {tableauX[c], 5.232f}, "tableau");
    for (int k = 0; k < 4; ++k) ExpectNear(compute->PosCollums[7 + k], {tableauX[k], 7.332f}, "foundation");
    ExpectNear(compute->GetPositionOrigin(), {4.5f, 7.332f}, "stock");
    ExpectNear(compute->GetPositionDraw(), {3.0f, 7.332f}, "waste");
    ExpectNear(compute->GetPositionCollum(12), compute->PositionOrigin, "code 12 is the stock");
    ExpectNear(compute->GetPositionCollum(-3), compute->PositionOrigin, "a bad code falls back to the stock");
    EXPECT_EQ(&compute->GetPositionAllCollum(), &compute->PosCollums) << "shared, not copied";
}

// Column c takes the next c + 1 cards: column 3 starts after 1 + 2 + 3 = 6 cards and holds 6 to 9.
// Its last card, 9, is the top, and the 3 before it are face down, which is what CardFlip counts.
TEST_F(BoardModel, DealOfTheIdentityDeck) {
    compute->InitData(IdentityDeck());
    EXPECT_EQ(compute->Collums[0], std::vector<int>{0});
    EXPECT_EQ(compute->Collums[3], (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(compute->Collums[6], (std::vector<int>{21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(compute->CardFlip, (FaceDownCounts{0, 1, 2, 3, 4, 5, 6}));
    const int tops[] = {0, 2, 5, 9, 14, 20, 27};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(compute->LastCardCollums[c], tops[c]) << c;
    for (int f = 7; f < 11; ++f) EXPECT_TRUE(compute->Collums[f].empty());
}

TEST_F(BoardModel, ResetThenDealGivesTheSameBoardAndAFreshHistory) {
    compute->InitData(IdentityDeck());
    // A copy, so the tap and the reset below cannot change what the second deal is compared with.
    const CollumLists first = compute->Collums;
    Tap(0, 0, 0);  // the ace of column 0 goes home: a record, and the first touch is spent
    ASSERT_EQ(compute->m_Undo.size(), 1u);
    ASSERT_FALSE(compute->isFirstTouch);
    compute->SearchHint({});
    compute->Reset();
    EXPECT_TRUE(compute->m_Undo.empty());
    EXPECT_TRUE(compute->m_Hint.empty());
    EXPECT_TRUE(compute->isFirstTouch);
    EXPECT_EQ(compute->CurrentCollum, 0);
    for (const auto& list : compute->Collums) EXPECT_TRUE(list.empty());
    compute->InitData(IdentityDeck());
    EXPECT_EQ(compute->Collums, first);
}

TEST_F(BoardModel, BookkeepingKeepsStaleTopsAndFoundations) {
    // Place 0 gets a four (value 12) and place 7, the first foundation, an ace. SetBoard ends with
    // UpdateAllCollum, so the top of place 0 is already recorded before the place is emptied.
    SetBoard({{C(3, 0)}, {}, {}, {}, {}, {}, {}, {C(0, 1)}});
    compute->Collums[0].clear();
    compute->UpdateAllCollum();
    // LastCardCollums alone does not tell whether a place holds a card; look at Collums first.
    EXPECT_EQ(compute->LastCardCollums[0], C(3, 0)) << "an emptied place keeps its old top";
    compute->Collums[2] = {C(5, 2)};
    compute->ClearNumberCollums();
    EXPECT_TRUE(compute->Collums[2].empty());
    EXPECT_EQ(compute->Collums[7], std::vector<int>{C(0, 1)}) << "foundations stay";
}

TEST_F(BoardModel, DestinationOfARefusedDrop) {
    // An unusual depth, so that the z of the waste position can only have come from Dept; places
    // on the board get z 0.
    Compute::Dept = -17;
    const plat::Vec3 board = compute->ComputeDesPosition(false, 4, 2, 9);
    EXPECT_EQ(board, (plat::Vec3{compute->PosCollums[4], 0}));
    const plat::Vec3 waste = compute->ComputeDesPosition(false, 12, 5, 9);
    EXPECT_EQ(waste, (plat::Vec3{compute->PositionDraw, -17}));
    // With true the card goes to place 9, the current one, and no longer back to place 4.
    compute->CurrentCollum = 9;
    EXPECT_EQ(compute->ComputeDesPosition(true, 4, 2, 9), (plat::Vec3{compute->PosCollums[9], 0}));
}

TEST_F(BoardModel, ABadDeckIsRefusedWithoutTouchingTheBoard) {
    compute->InitData(std::vector<int>(10, 0));
    for (const auto& list : compute->Collums) EXPECT_TRUE(list.empty());
    // 50 and 5 add up to 55, more than the 52 cards of the deck. The column must stay empty, not
    // be filled in part.
    compute->InitDataCollum(IdentityDeck(), 2, 50, 5);  // runs past the end of the deck
    EXPECT_TRUE(compute->Collums[2].empty());
}

// The solver deals on models of its own on worker threads while the game's model comes and goes on the
// main thread (a new scene, a test's fixture). Run under the thread sanitizer this shows any model that
// touches the instance it never became.
TEST_F(BoardModel, ModelsDealtOnOtherThreadsLeaveTheInstanceToTheMainThread) {
    compute->InitData(IdentityDeck());
    const CollumLists expected = compute->Collums;
    std::atomic<bool> stop{false};
    // Mismatches are counted in an atomic, since the workers and the main thread both add to it,
    // and checked once after the join.
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&] {
            // At least 300 deals, and then on until the main thread is done, so that the workers
            // are still dealing during the whole loop below.
            for (int i = 0; i < 300 || !stop.load(); ++i) {
                Compute model;
                model.InitData(IdentityDeck());
                wrong += model.Collums != expected;
            }
        });
    for (int i = 0; i < 300; ++i) {
        // Awake makes this model the instance in place of the fixture's, and its destruction must
        // set the instance back to null. No worker calls Awake, so any other value seen here was
        // written by the wrong model.
        auto game = std::make_unique<Compute>();
        game->Awake();
        if (Compute::m_Instance != game.get()) ++wrong;
        game.reset();
        if (Compute::m_Instance != nullptr) ++wrong;
    }
    stop = true;
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0);
    // The loop above left the instance null, so the fixture's model has to claim it again before
    // the last check.
    compute->Awake();
    {
        Compute model;  // never the instance: its end leaves the instance as it was
        model.InitData(IdentityDeck());
    }
    EXPECT_EQ(Compute::m_Instance, compute.get());
}

}  // namespace
}  // namespace engine_test
