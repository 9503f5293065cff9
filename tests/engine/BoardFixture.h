#pragma once
// A board model on its own laid out for a 1080 x 1920 screen, with recording stand-ins for the table and
// the play screen (`view`, `play`), and helpers to lay out positions by hand.
// Card helper: C(rank, suit) with rank 0 = ace .. 12 = king.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "FakeViews.h"
#include "engine/Compute.h"
#include "engine/GameData.h"
#include "platform/Log.h"

namespace engine_test {

inline int C(int rank, int suit) {
    return rank * 4 + suit;
}

// Suits 0 and 1 share a colour, 2 and 3 the other.
enum Suit { kRedA = 0, kRedB = 1, kBlackA = 2, kBlackB = 3 };

inline void SetPortraitMetrics() {
    GameData::SCREEN_WIDTH = 1080;
    GameData::SCREEN_HEIGHT = 1920;
    GameData::CARD_WIDTH = 1.2f;
    GameData::CARD_HEIGHT = 1.68f;
    GameData::CARD_PADDING_HEIGHT = 1.68f;
    GameData::CARD_RATIO = 1.68f / GameData::CARD_PERCENT;
    GameData::CARDDRAW_RATIO = 1.2f / GameData::CARDDRAW_PERCENT;
    GameData::CARD_SCALE = 1.35f;
}

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::Log::SetEcho(false);
        SetPortraitMetrics();
        compute = std::make_unique<Compute>();
        compute->Awake();
        Compute::m_Table = &view;
        Compute::m_Play = &play;
    }
    void TearDown() override {
        Compute::m_Table = nullptr;
        Compute::m_Play = nullptr;
        plat::Log::SetEcho(true);
    }

    // Lays the places out by hand: `columns` lists places 0.. in order (missing ones stay empty);
    // `flip` is the face-down count of each tableau column.
    void SetBoard(std::initializer_list<std::vector<int>> columns, std::vector<int> flip = {}) {
        SetBoard(std::vector<std::vector<int>>(columns), std::move(flip));
    }
    void SetBoard(const std::vector<std::vector<int>>& columns, std::vector<int> flip) {
        for (auto& list : compute->Collums) list.clear();
        for (size_t c = 0; c < columns.size() && c < compute->Collums.size(); ++c)
            compute->Collums[c] = columns[c];
        compute->CardFlip.fill(0);
        for (size_t i = 0; i < flip.size() && i < compute->CardFlip.size(); ++i)
            compute->CardFlip[i] = flip[i];
        compute->UpdateAllCollum();
    }

    // A press and release on the card at `index` of place `collum` without any drag report in between
    // (CurrentCollum stays at its idle 0); the card does not move.
    void Tap(int collum, int index, int value) {
        const plat::Vec2 at = compute->PosCollums[collum < GameData::TOTAL_COLLUM ? collum : 0];
        compute->HandleOnTouch(collum, index, value, at);
        compute->HandleEndDrag(collum, index, value, at);
    }
    // A press, one drag report at `to`, and the release there.
    void Drag(int collum, int index, int value, plat::Vec2 to) {
        const plat::Vec2 from =
            collum < GameData::TOTAL_COLLUM ? compute->PosCollums[collum] : compute->PositionDraw;
        compute->HandleOnTouch(collum, index, value, from);
        compute->HandleOnDrag(to, collum);
        compute->HandleEndDrag(collum, index, value, to);
    }

    FakeBoardView view;
    FakePlayView play;
    std::unique_ptr<Compute> compute;
};

}  // namespace engine_test
