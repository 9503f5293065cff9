#pragma once
// The deal the game makes from a seed: the random source seeded with it, the deck prepared from the
// order 0..51 by the engine's own deal preparation, as the first deal after the game starts with
// --seed.
#include <array>
#include <cstdint>

#include "solver/Position.h"

namespace solver {

using Deck = std::array<int, GameData::NUMBER_CARD>;

// Seeds the game's random source: the same draws as a game started with that seed.
Deck DeckFromSeed(uint64_t seed);
// Positions 0..27 into the columns (only each top face up), 28..51 into the stock, top card last.
EngineBoard BoardFromDeck(const Deck& deck, bool drawThree);

}  // namespace solver
