/*
 * Implements both view interfaces with plain lists and counters, so a test can run the model
 * without a screen and read afterwards what it was asked to do. The waste and stock are handed out
 * by reference, so what a test puts there is what the model sees. Cards passed over at a press
 * gather in the result list until one of the two end-of-drag calls, landing or refusal, empties
 * it.
 */
#pragma once
// Stand-ins for the table and the play screen that record what the board model asks of them.
#include <vector>

#include "engine/BoardView.h"
#include "engine/PlayView.h"

namespace engine_test {

struct FakeBoardView : BoardView {
    std::vector<int> waste, stock;  // the stock's two lists
    std::vector<int> result;        // the run handed over at presses
    struct Landing {
        int collum, index, cardflip, value;
    };
    std::vector<Landing> landings;
    int refusals = 0, blockClicks = 0, blockAllCards = 0, hideHints = 0, hintShows = 0, undos = 0;

    std::vector<int>& GetListCarDrawed() override { return waste; }
    std::vector<int>& GetListCardResult() override { return stock; }
    void AddResult(const std::vector<int>& cards) override {
        result.insert(result.end(), cards.begin(), cards.end());
    }
    void HideHint() override { ++hideHints; }
    void DragCard(plat::Vec2) override {}
    void Handle_OnCardEndDrag(plat::Vec3, int collum, int index, int cardflip, int value) override {
        landings.push_back({collum, index, cardflip, value});
        result.clear();
    }
    // The overload without card data is the refusal: the run goes back and no landing is recorded.
    void Handle_OnCardEndDrag(plat::Vec3, int, int) override {
        ++refusals;
        result.clear();
    }
    void BlockClick() override { ++blockClicks; }
    void BlockAllCard() override { ++blockAllCards; }
    // The type needs its leading colons because this method's name hides it inside the struct.
    void Undo(const ::Undo&, int, bool) override { ++undos; }
    void HandleShowHint(std::vector<Hint>&) override { ++hintShows; }
};

struct FakePlayView : PlayView {
    int moves = 0, clockStarts = 0, wins = 0, autoWins = 0;

    void StartTimeCount() override { ++clockStarts; }
    int MoveCount() const override { return moves; }
    void SetMoveCount(int value) override { moves = value; }
    void ShowWin() override { ++wins; }
    void ShowAutoWin() override { ++autoWins; }
};

}  // namespace engine_test
