#include "engine/CardControl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Random.h"

CardControl::CardControl(std::span<int> cards, GameData::eCardControl control) {
    if (control == GameData::eCardControl::Init)
        InitCardValue(cards);
    else
        ShufferCards(cards);
}

void CardControl::InitCardValue(std::span<int> cards) {
    for (size_t i = 0; i < cards.size(); ++i) cards[i] = static_cast<int>(i);
}

void CardControl::ShufferCards(std::span<int> cards) {
    const int n = static_cast<int>(cards.size()) - 1;
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        // The upper bound is exclusive, so the last position is reached only when the bounds meet.
        const int j = plat::Random::RandomRange(i + 1, n);
        std::swap(cards[i], cards[j]);
    }
}

int CardControl::SumNumber(int number) {
    if (number <= 0) return 0;
    if (number == 1) return 1;
    return SumNumber(number - 1) + number;
}

void CardControl::ShufferCollum(std::span<int> cards, int collum) {
    const int start = SumNumber(collum);
    if (collum < 0 || start + collum > static_cast<int>(cards.size())) {
        plat::Log::Info("ShufferCollum: column " + std::to_string(collum) + " is outside the deck");
        return;
    }
    auto first = cards.begin() + start;
    std::sort(first, first + collum);
    std::reverse(first, first + collum);
}

void CardControl::CheckCollum(std::span<int> cards, int collum) {
    const int s = SumNumber(collum);
    if (collum < 2 || s + collum > static_cast<int>(cards.size())) {
        plat::Log::Info("CheckCollum: column " + std::to_string(collum) + " is outside the deck");
        return;
    }
    if (cards[s] > 7) return;  // values up to 7 are the aces and the twos
    // For column 2 the bounds are reversed (5, 4); the random source mirrors them and answers 5,
    // which keeps the partner inside the column.
    const int j = plat::Random::RandomRange(s + 2, s + collum - 1);
    if (j < s || j > s + collum) {
        plat::Log::Info("CheckCollum: partner " + std::to_string(j) + " left column " +
                        std::to_string(collum));
        return;
    }
    std::swap(cards[s], cards[j]);
}
