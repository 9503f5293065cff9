// A window that changes size mid-game looks as a game started at that size would: every node of the
// table and of the interface at the same pixel place and size, the cards drawn at the new card width.
#include <gtest/gtest.h>

#include "platform/control/StateDump.h"
#include "support/BoardCheck.h"
#include "support/GameFixture.h"
#include "table/Table.h"

using testing_support::GameFixture;

namespace {

struct Size {
    int w, h;
};

// The same play: the deal, two draws from the stock, one tap on a card; `resizeAt` says when the
// window takes `to` (0: never, 1: with everything at rest, 2: while the drawn cards are in flight, 3: on
// the home screen, before the first deal takes the card views made ahead).
nlohmann::json Play(GameFixture& f, int resizeAt, Size to, nlohmann::json* stockWhileFlying = nullptr) {
    if (resizeAt == 3) {
        f.t.rt->Resize(to.w, to.h);
        testing_support::ThroughHomeToClassic(f.t);
    }
    f.Wait(4.5);
    if (resizeAt == 1) f.t.rt->Resize(to.w, to.h);
    f.TapStock(f.Game());
    if (resizeAt == 2) {
        f.t.rt->Resize(to.w, to.h);
        if (stockWhileFlying) *stockWhileFlying = f.Game()["stockPx"];
    }
    f.Wait(0.5);
    f.TapStock(f.Game());
    f.Wait(0.5);
    const auto g = f.Game();
    f.TapCard(g, g["waste"].back().get<int>());
    f.Wait(1.0);
    return plat::DumpNodes(*f.t.rt);
}

int FacePixelWidth() {
    return Table::m_Instance->Cards[0]->m_SpriteCard[0]->image.width;
}

TEST(Resize, TheGameIsLaidOutAgainAsIfStartedAtTheNewSize) {
    const Size sizes[] = {{405, 720}, {720, 1280}, {540, 1100}};
    for (const Size to : sizes) {
        nlohmann::json fresh;
        int freshFace = 0;
        {
            GameFixture f(12, GameData::eModeDraw::OneCard, to.w, to.h);
            fresh = Play(f, 0, to);
            freshFace = FacePixelWidth();
        }
        for (int when : {1, 2, 3}) {
            GameFixture f(12, GameData::eModeDraw::OneCard, 540, 960,
                          when == 3 ? testing_support::StartAt::Home : testing_support::StartAt::Classic);
            nlohmann::json stockWhileFlying;
            const nlohmann::json resized = Play(f, when, to, &stockWhileFlying);
            const std::string where = std::to_string(to.w) + "x" + std::to_string(to.h) +
                                      (when == 1   ? " at rest"
                                       : when == 2 ? " in flight"
                                                   : " before the deal");
            EXPECT_EQ(FacePixelWidth(), freshFace) << where << ": the faces are drawn again";
            for (const Card* card : Table::m_Instance->Cards) {
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(card->m_SpriteCard[0]->image.width, freshFace) << where;
                EXPECT_EQ(card->CardBacks[0]->image.width, freshFace) << where;
            }
            testing_support::CheckBoard(f.Game(), where, true);  // every card on its slot, and takes touches
            // Before the table is laid out again the old layout is shown scaled to the new width, so a
            // touch still meets what is seen: at 9:16 the stock is where the new layout puts it.
            if (when == 2 && to.w * 16 == to.h * 9) {
                const auto stock = f.Game()["stockPx"];
                EXPECT_NEAR(stockWhileFlying[0].get<double>(), stock[0].get<double>(), 1.0) << where;
                EXPECT_NEAR(stockWhileFlying[1].get<double>(), stock[1].get<double>(), 1.0) << where;
            }
            ASSERT_EQ(resized.size(), fresh.size()) << where;
            int off = 0;
            for (size_t i = 0; i < fresh.size() && off < 5; ++i) {
                const auto &a = fresh[i], &b = resized[i];
                ASSERT_EQ(a["path"], b["path"]) << where;
                bool same = a.value("picture", "") == b.value("picture", "");
                for (const char* k : {"px", "py", "pw", "ph"})
                    same = same && std::abs(a[k].get<double>() - b[k].get<double>()) <= 1.0;
                if (same) continue;
                ++off;
                ADD_FAILURE() << where << ": " << a["path"] << "\n fresh:   " << a.dump()
                              << "\n resized: " << b.dump();
            }
        }
    }
}

}  // namespace
