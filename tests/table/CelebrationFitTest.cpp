// The celebration's four piles on screens of every width: 2.5 units from the centre where the side
// piles fit, closer in where they would hang off the screen's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "table/Table.h"

using testing_support::GameFixture;

namespace {

TEST(CelebrationFit, TheSidePilesStayWholeOnTheScreen) {
    struct Case {
        int w, h;
        bool keepsTheUsualRadius;
    };
    for (const Case& c :
         std::vector<Case>{{480, 854, false}, {540, 960, false}, {720, 1280, true}, {1536, 2048, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameFixture f(5, GameData::eModeDraw::OneCard, c.w, c.h);
        f.Wait(4.3);
        Table::m_Instance->ShowAnimationWIn();
        f.Wait(5.15);  // all but the last card (an ace flying left) have reached their piles
        const auto g = f.Game();
        const float halfCard = c.w / 8.f / 2;  // a card is an eighth of the screen wide
        float left = 1e9f, right = -1e9f;
        for (auto& card : g["cards"]) {
            left = std::min(left, card["px"].get<float>() - halfCard);
            right = std::max(right, card["px"].get<float>() + halfCard);
        }
        EXPECT_GE(left, 0.f);
        EXPECT_LE(right, static_cast<float>(c.w));
        const float r = Table::m_Instance->rectange.Radius;
        if (c.keepsTheUsualRadius)
            EXPECT_FLOAT_EQ(r, 2.5f);
        else
            EXPECT_LT(r, 2.5f);
        // The right pile holds suit 2 and lies on the centre line, the radius out.
        EXPECT_NEAR(g["cards"][2]["x"].get<float>(), r, 1e-3);
        EXPECT_NEAR(g["cards"][2]["y"].get<float>(), 0, 1e-3);
    }
}

}  // namespace
