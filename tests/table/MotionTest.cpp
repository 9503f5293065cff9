// Input that arrives while cards are still moving: taps during flights and the waste fan, undo during a
// flight, a second stock tap while the first draw flies. Once everything has settled, the model and the
// views must agree.
#include "TableFixture.h"
#include "app/GameStateDump.h"
#include "support/BoardCheck.h"

namespace table_test {
namespace {

class Motion : public TableTest {
  protected:
    nlohmann::json Dump() { return app::DumpGame(t->scene(), {}); }
    void CheckSettled(const std::string& where) {
        Wait(0.8);
        testing_support::CheckBoard(Dump(), where, true);
    }
};

TEST_F(Motion, TheWasteTopTappedWhileAColumnCardFliesOrTheFanReforms) {
    for (int gap : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12}) {
        SCOPED_TRACE("gap " + std::to_string(gap) + " frames");
        const int eight = C(7, 2), ace = C(0, 3);
        LayOut({{C(8, 0)}, {eight}}, {}, {C(3, 1), C(4, 1), ace});
        TapCard(eight);  // onto the nine of column 0
        Frames(gap);
        TapCard(ace);  // home to the first foundation
        CheckSettled("gap " + std::to_string(gap));
        EXPECT_EQ(model().Collums[0], (std::vector<int>{C(8, 0), eight}));
        // While the eight flies the table is shut and the tap may go unheard; once it has landed
        // (about five frames) the ace must go home.
        const bool home = model().Collums[7] == std::vector<int>{ace};
        if (gap >= 4) {
            EXPECT_TRUE(home);
        }
        const std::vector<int> waste =
            home ? std::vector<int>{C(3, 1), C(4, 1)} : std::vector<int>{C(3, 1), C(4, 1), ace};
        EXPECT_EQ(stock().ListCardDrawed, waste);
        if (HasFailure()) return;
    }
}

TEST_F(Motion, AnUndoWhileAWasteAceFliesHomeLeavesItPlayable) {
    for (int frames : {0, 1, 2, 3, 5}) {
        const std::string where = "undo " + std::to_string(frames) + " frames after the tap";
        SCOPED_TRACE(where);
        const int ace = C(0, 3);
        LayOut({{C(5, 0)}}, {}, {C(2, 1), ace});
        TapCard(ace);
        Frames(frames);
        table().HandleUndo();
        CheckSettled(where);
        EXPECT_EQ(stock().ListCardDrawed, (std::vector<int>{C(2, 1), ace}));
        EXPECT_TRUE(model().Collums[7].empty());
        TapCard(ace);  // the ace is no dead card: it goes home again
        CheckSettled(where + ", tapped again");
        EXPECT_EQ(model().Collums[7], std::vector<int>{ace});
        if (HasFailure()) return;
    }
}

TEST_F(Motion, ASecondStockTapWhileTheDrawFliesTakesNothing) {
    for (auto mode : {GameData::eModeDraw::OneCard, GameData::eModeDraw::ThreeCard}) {
        for (int gap : {0, 1, 2, 3, 4, 5, 6}) {
            const std::string where = std::string(mode == GameData::eModeDraw::OneCard ? "one" : "three") +
                                      "-card draw, gap " + std::to_string(gap);
            SCOPED_TRACE(where);
            GameData::MODEDRAW = mode;
            // Columns 1-6 are empty, so the kings on top of the stock have somewhere to go. Only four
            // cards are left in the stock, lying as low as at the end of a deal's stock, so that the
            // drawn cards fly in front of them.
            std::vector<int> waste;
            for (int v = 1; v < 48; ++v) waste.push_back(v);
            LayOut({{C(0, 0)}}, {}, waste);
            ASSERT_EQ(stock().ListCardResult, (std::vector<int>{48, 49, 50, 51}));
            TapStock();
            Frames(gap);
            TapStock();
            CheckSettled(where);
            for (int c = 1; c < 7; ++c) EXPECT_TRUE(model().Collums[c].empty()) << where;
            const std::vector<int> drawn =
                mode == GameData::eModeDraw::OneCard ? std::vector<int>{51} : std::vector<int>{51, 50, 49};
            EXPECT_EQ(std::vector<int>(stock().ListCardDrawed.begin() + 47, stock().ListCardDrawed.end()),
                      drawn);
            if (HasFailure()) return;
        }
    }
}

TEST_F(Motion, AWasteCardTappedRightAfterTheDrawAboveItWasUndone) {
    for (auto mode : {GameData::eModeDraw::OneCard, GameData::eModeDraw::ThreeCard}) {
        for (int gap : {0, 1, 2, 3, 4, 6, 8}) {
            const std::string where = std::string(mode == GameData::eModeDraw::OneCard ? "one" : "three") +
                                      "-card draw, gap " + std::to_string(gap);
            SCOPED_TRACE(where);
            GameData::MODEDRAW = mode;
            const int ace = C(0, 3);
            LayOut({{C(5, 0)}}, {}, {ace});
            TapStock();
            Wait(0.5);
            table().HandleUndo();
            Frames(gap);
            TapCard(ace);
            CheckSettled(where);
            // Wherever the finger found it, the ace is either still the waste's top or home.
            if (stock().ListCardDrawed.empty()) {
                EXPECT_EQ(model().Collums[7], std::vector<int>{ace});
            } else {
                EXPECT_EQ(stock().ListCardDrawed, std::vector<int>{ace});
            }
            EXPECT_EQ(stock().ListCardResult.size(), 52u - 2);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace table_test
