#pragma once
// The win celebration: every card flies to one of four points around the table's centre, one suit per
// point, then the four piles move one point on clockwise, and the play screen is asked for a new game.
#include <array>
#include <vector>

#include "platform/Types.h"
#include "table/Card.h"

class Rectange {
  public:
    plat::Vec2 Center{0, 0};
    static constexpr float kRadius = 2.5f;
    float Radius = kRadius;
    std::vector<plat::Vec2> ListPos;
    int index = 0;  // next card of the first phase
    std::array<std::vector<int>, 4> ListResult;
    bool isDraw = true;     // cleared by StopAnimation
    float TimeMove = 0.1f;  // seconds per first-phase flight

    Rectange() { InitPosition(); }
    void InitPosition();
    // Keeps the piles 2.5 units from the centre where the side piles fit on the screen, and brings them
    // in (leaving the outer columns' gap to the edges) where they would hang off it.
    void FitRadius(float screenWidthUnits, float cardWidth, float edgeGap);
    // First phase, one card per call: each landing starts the next.
    void DrawRectange(CardViews& cards, const std::array<int, GameData::NUMBER_CARD>& cardvalue);
    void MoveRect(CardViews& cards);
    void StopAnimation() { isDraw = false; }
    void Reset();
};
