#pragma once
// A deal in progress as one text, so that it can be kept in the settings store and survive the game being
// killed: the board, the stock and the waste, the whole undo history, the clock, the moves, the draw mode
// and the way of play. Reading is strict: a text that does not describe a position this game could have
// reached (a card missing or twice, a count out of range, a history that does not lead back to a fresh
// deal) is refused with a reason, never half-used.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameData.h"
#include "engine/Rule.h"
#include "engine/Undo.h"

struct DealText {
    static constexpr int kVersion = 1;
    // Longer texts are refused before they are read: a real deal's history stays far below this.
    static constexpr size_t kMaxTextBytes = 512 * 1024;
    static constexpr int kMaxHistory = 20000;
    static constexpr int kMaxCount = 100000000;

    bool Arcade = false;
    int Level = 0;  // the arcade level, 0-based over all maps; 0 in classic play
    GameData::eModeDraw ModeDraw = GameData::eModeDraw::OneCard;
    int Time = 0;               // game clock, seconds
    int Moves = 0;              // move counter
    bool ClockStarted = false;  // the deal's first press has started the clock
    bool UndoPressed = false;
    bool LoseCounted = false;
    bool Auto = false;  // the undo button shows its auto-win face
    CollumLists Collums{};
    FaceDownCounts CardFlip{};
    std::vector<int> Stock;  // top card last
    std::vector<int> Waste;  // newest card last
    std::vector<::Undo> History;

    std::string Write() const;
    // The deal in `text`, or nothing with the reason in `why`.
    static std::optional<DealText> Read(const std::string& text, std::string* why = nullptr);
};

bool operator==(const DealText& a, const DealText& b);
