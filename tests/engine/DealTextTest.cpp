// The saved form of a deal in progress: what is written reads back the same, and anything damaged or
// impossible is refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "engine/DealText.h"

namespace engine_test {
namespace {

int Card(int rank, int suit) {
    return rank * 4 + suit;
}

// A fresh deal from a deck where the tops of columns 0..2 are a red six, a black seven and a red eight
// (suits 0 and 1 share a colour), followed by a few steps of play with their undo records.
DealText PlayedDeal(bool play = true) {
    std::vector<int> deck(GameData::NUMBER_CARD);
    std::iota(deck.begin(), deck.end(), 0);
    const std::vector<std::pair<int, int>> place = {{0, Card(5, 0)}, {2, Card(6, 2)}, {5, Card(7, 1)}};
    for (auto [pos, value] : place)
        std::iter_swap(deck.begin() + pos, std::find(deck.begin(), deck.end(), value));
    DealText d;
    int s = 0;
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        d.Collums[c].assign(deck.begin() + s, deck.begin() + s + c + 1);
        d.CardFlip[c] = c;
        s += c + 1;
    }
    d.Stock.assign(deck.begin() + s, deck.end());
    if (!play) return d;
    auto draw = [&](int n) {
        std::vector<int> drawn;
        for (int i = 0; i < n; ++i) {
            drawn.push_back(d.Stock.back());
            d.Waste.push_back(d.Stock.back());
            d.Stock.pop_back();
        }
        d.History.emplace_back(static_cast<int>(d.Stock.size()), 11, 11, drawn, false);
    };
    draw(1);
    draw(3);
    // The six onto the seven: column 0 empties.
    d.History.emplace_back(0, 0, 1, Card(5, 0), false);
    d.Collums[0].clear();
    d.Collums[1].push_back(Card(5, 0));
    // Seven and six onto the eight: column 1's hidden card turns up.
    d.History.emplace_back(1, 1, 2, std::vector<int>{Card(6, 2), Card(5, 0)}, true);
    d.Collums[1].resize(1);
    d.CardFlip[1] = 0;
    d.Collums[2].insert(d.Collums[2].end(), {Card(6, 2), Card(5, 0)});
    // The rest of the stock drawn and the waste turned over.
    while (!d.Stock.empty()) draw(1);
    d.History.emplace_back(-1, 11, 11, -1, false);
    d.Stock.assign(d.Waste.rbegin(), d.Waste.rend());
    d.Waste.clear();
    draw(1);
    d.Arcade = true;
    d.Level = 17;
    d.ModeDraw = GameData::eModeDraw::ThreeCard;
    d.Time = 754;
    d.Moves = 31;
    d.ClockStarted = true;
    d.UndoPressed = true;
    d.Auto = false;
    d.LoseCounted = true;
    return d;
}

TEST(DealText, WhatIsWrittenReadsBackTheSame) {
    const DealText played = PlayedDeal();
    for (const DealText& d : {played, PlayedDeal(false)}) {
        std::string why;
        const auto back = DealText::Read(d.Write(), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_TRUE(*back == d);
        EXPECT_EQ(back->Write(), d.Write());
    }
    // Spot checks that the reading did not merely copy defaults.
    const auto back = DealText::Read(played.Write());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Arcade);
    EXPECT_EQ(back->Level, 17);
    EXPECT_EQ(back->Time, 754);
    EXPECT_EQ(back->Moves, 31);
    EXPECT_EQ(back->CardFlip[1], 0);
    EXPECT_EQ(back->History.size(), played.History.size());
    EXPECT_EQ(back->History.back().ListCard, played.History.back().ListCard);
}

TEST(DealText, DamagedOrImpossibleTextsAreRefused) {
    const std::string good = PlayedDeal().Write();
    ASSERT_TRUE(DealText::Read(good));
    auto edited = [](std::function<void(DealText&)> edit) {
        DealText d = PlayedDeal();
        edit(d);
        return d.Write();
    };
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated in the middle", good.substr(0, good.size() / 2)},
        {"truncated before the end word", good.substr(0, good.rfind("end"))},
        {"another version", replaced("deal 1", "deal 2")},
        {"text after the end", good + "place 0 0 0\n"},
        {"a word that is no number", replaced("moves 31", "moves 3x1")},
        {"a negative clock", replaced("clock 754", "clock -754")},
        {"a huge text", good + std::string(DealText::kMaxTextBytes, ' ')},
        {"a count larger than what follows", replaced("stock 23 ", "stock 24 ")},
        {"a face-down count out of range", replaced("place 6 6", "place 6 9")},
        {"a duplicate card", edited([](DealText& d) { d.Stock[0] = d.Collums[6][0]; })},
        {"a card missing", edited([](DealText& d) { d.Collums[6].pop_back(); })},
        {"a face-down count hiding the top card", edited([](DealText& d) { d.CardFlip[3] = 4; })},
        {"a foundation not built from the ace", edited([](DealText& d) {
             d.Collums[7].push_back(d.Collums[6].back());
             d.Collums[6].pop_back();
         })},
        {"a face-up run out of order",
         edited([](DealText& d) { std::swap(d.Collums[2].back(), d.Collums[2][d.Collums[2].size() - 2]); })},
        {"a history record missing", edited([](DealText& d) { d.History.erase(d.History.begin() + 2); })},
        {"a history that claims a turn-over", edited([](DealText& d) { d.History[2].IsFlip = true; })},
        {"a history with the wrong cards", edited([](DealText& d) { d.History[3].ListCard = {Card(6, 2)}; })},
        {"a history with a bad destination", edited([](DealText& d) { d.History[2].CollumDes = 12; })},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DealText::Read(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
}  // namespace engine_test
