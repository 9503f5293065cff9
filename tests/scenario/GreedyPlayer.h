#pragma once
// A simple player for scenario tests: reads the game object of the state dump and picks one move a
// finger can make with a tap: foundations first, then moves that uncover a face-down card, then the
// waste onto the tableau, else the stock.
#include <nlohmann/json.hpp>
#include <optional>

namespace testing_support {

struct Move {
    enum Kind { TapCard, TapStock } kind;
    int card = -1;
};

inline int Rank(int v) {
    return v / 4;
}
inline int Suit(int v) {
    return v % 4;
}
inline int Colour(int v) {
    return (v % 4) / 2;
}

inline bool FitsFoundation(const nlohmann::json& g, int v) {
    for (int f = 7; f <= 10; ++f) {
        const auto& col = g["collums"][f];
        if (col.empty()
                ? Rank(v) == 0
                : (Suit(col.back().get<int>()) == Suit(v) && Rank(v) - Rank(col.back().get<int>()) == 1))
            return true;
    }
    return false;
}

inline bool FitsTableau(const nlohmann::json& g, int v, int except) {
    for (int c = 0; c < 7; ++c) {
        if (c == except) continue;
        const auto& col = g["collums"][c];
        if (col.empty()
                ? Rank(v) == 12
                : (Colour(col.back().get<int>()) != Colour(v) && Rank(col.back().get<int>()) - Rank(v) == 1))
            return true;
    }
    return false;
}

inline Move ChooseMove(const nlohmann::json& g) {
    const auto& waste = g["waste"];
    if (!waste.empty() && FitsFoundation(g, waste.back().get<int>()))
        return {Move::TapCard, waste.back().get<int>()};
    for (int c = 0; c < 7; ++c) {
        const auto& col = g["collums"][c];
        if (!col.empty() && FitsFoundation(g, col.back().get<int>()))
            return {Move::TapCard, col.back().get<int>()};
    }
    for (int c = 0; c < 7; ++c) {
        const auto& col = g["collums"][c];
        const int down = g["cardFlip"][c].get<int>();
        if (down == 0 || static_cast<int>(col.size()) <= down) continue;
        const int v = col[down].get<int>();  // deepest face-up card: moving its run uncovers a card
        if (FitsTableau(g, v, c)) return {Move::TapCard, v};
    }
    if (!waste.empty() && FitsTableau(g, waste.back().get<int>(), -1))
        return {Move::TapCard, waste.back().get<int>()};
    return {Move::TapStock, -1};
}

}  // namespace testing_support
