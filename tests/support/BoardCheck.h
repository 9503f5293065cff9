#pragma once
// The checks of a settled board, on the game object of the state dump: every card in exactly one list,
// and every card view where and how the model says: its place and index, its side, and its spot on the
// table (a column's cards on the column's line, one below the other; foundation cards on the
// foundation; stock cards on the stock; the waste's top on the waste).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/Compute.h"
#include "engine/GameData.h"

namespace testing_support {

// Every card in exactly one of the eleven places, the stock or the waste.
inline void CheckCardsWhole(const nlohmann::json& g, const std::string& where) {
    std::multiset<int> seen;
    for (auto& col : g["collums"])
        for (auto& v : col) seen.insert(v.get<int>());
    for (auto& v : g["stock"]) seen.insert(v.get<int>());
    for (auto& v : g["waste"]) seen.insert(v.get<int>());
    EXPECT_EQ(seen.size(), 52u) << where;
    for (int v = 0; v < 52; ++v) EXPECT_EQ(seen.count(v), 1u) << "card " << v << " " << where;
}

// `touch`: also expect the cards a player may take (face-up tableau and foundation cards, the waste's
// top) to take touches, as they must once the table is open again.
inline void CheckBoard(const nlohmann::json& g, const std::string& where, bool touch = false) {
    CheckCardsWhole(g, where);
    if (::testing::Test::HasFailure()) return;
    const Compute* model = Compute::m_Instance;
    ASSERT_NE(model, nullptr);
    constexpr float eps = 1e-3f;
    auto at = [&](int v) { return g["cards"][v]; };
    for (int c = 0; c < 11; ++c) {
        const auto& col = g["collums"][c];
        const int down = c < 7 ? g["cardFlip"][c].get<int>() : 0;
        EXPECT_LE(down, std::max<int>(0, static_cast<int>(col.size()) - (col.empty() ? 0 : 1))) << where;
        const plat::Vec2 base = model->PosCollums[c];
        float above = 1e9f;
        for (size_t i = 0; i < col.size(); ++i) {
            const int v = col[i].get<int>();
            const auto& card = at(v);
            const std::string what = "card " + std::to_string(v) + " at " + std::to_string(i) + " of place " +
                                     std::to_string(c) + " " + where;
            EXPECT_EQ(card["collum"], c) << what;
            EXPECT_EQ(card["index"], static_cast<int>(i)) << what;
            EXPECT_EQ(card["faceUp"].get<bool>(), static_cast<int>(i) >= down) << what;
            const float x = card["x"].get<float>(), y = card["y"].get<float>(), z = card["z"].get<float>();
            EXPECT_NEAR(x, base.x, eps) << what;
            EXPECT_NEAR(z, -static_cast<float>(i), eps) << what;
            if (c >= 7 || i == 0) {
                EXPECT_NEAR(y, base.y, eps) << what;
            } else {
                EXPECT_LT(y, above - eps) << "below the card before it: " << what;
            }
            above = y;
            if (touch && static_cast<int>(i) >= down) {
                EXPECT_TRUE(card["touch"].get<bool>()) << what;
            }
        }
    }
    for (auto& s : g["stock"]) {
        const int v = s.get<int>();
        EXPECT_FALSE(at(v)["faceUp"].get<bool>()) << "stock card " << v << " " << where;
        EXPECT_NEAR(at(v)["x"].get<float>(), model->PositionOrigin.x, eps)
            << "stock card " << v << " " << where;
        EXPECT_NEAR(at(v)["y"].get<float>(), model->PositionOrigin.y, eps)
            << "stock card " << v << " " << where;
    }
    const auto& waste = g["waste"];
    for (size_t i = 0; i < waste.size(); ++i) {
        const int v = waste[i].get<int>();
        const std::string what = "waste card " + std::to_string(v) + " " + where;
        EXPECT_TRUE(at(v)["faceUp"].get<bool>()) << what;
        EXPECT_GT(at(v)["collum"].get<int>(), 10) << what;
        const float x = at(v)["x"].get<float>();
        EXPECT_NEAR(at(v)["y"].get<float>(), model->PositionDraw.y, eps) << what;
        EXPECT_LE(x, model->PositionDraw.x + eps) << what;
        EXPECT_GE(x, model->PositionDraw.x - 2 * GameData::CARDDRAW_RATIO - eps) << what;
        if (i + 1 == waste.size()) {
            EXPECT_NEAR(x, model->PositionDraw.x, eps) << "the top " << what;
            if (touch) {
                EXPECT_TRUE(at(v)["touch"].get<bool>()) << "the top " << what;
            }
        } else {
            EXPECT_FALSE(at(v)["touch"].get<bool>()) << "under the top: " << what;
        }
    }
}

}  // namespace testing_support
