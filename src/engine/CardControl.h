#pragma once
// Builds the deck order for a deal: the identity order, the shuffle, and the two fixed adjustments
// (sorted hidden cards in columns 5 and 6, no ace or two at the bottom of columns 2 to 4).
#include <span>

#include "engine/GameData.h"

class CardControl {
  public:
    CardControl() = default;
    // Init fills the order 0..n-1; any other mode shuffles. The array is changed in place.
    CardControl(std::span<int> cards, GameData::eCardControl control);

    void InitCardValue(std::span<int> cards);
    // Exchanges every position with a later one; the last card only takes part in the final exchange.
    void ShufferCards(std::span<int> cards);

    // The triangular number n(n+1)/2: the deck position of the bottom card of tableau column n.
    static int SumNumber(int number);
    // The hidden cards of column `collum` in descending value from the bottom up, so they come up
    // lowest first when the column is uncovered.
    void ShufferCollum(std::span<int> cards, int collum);
    // An ace or a two at the bottom of column `collum` trades places with a card higher in that column.
    void CheckCollum(std::span<int> cards, int collum);
};
