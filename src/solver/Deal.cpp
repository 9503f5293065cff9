#include "solver/Deal.h"

#include "engine/CardControl.h"
#include "engine/Compute.h"
#include "platform/Random.h"

namespace solver {

Deck DeckFromSeed(uint64_t seed) {
    plat::Random::Seed(seed);
    Deck deck{};
    CardControl(deck, GameData::eCardControl::Init);
    // The table's preparation before every deal, in its order.
    CardControl(deck, GameData::eCardControl::Shuffer);
    CardControl prepare;
    prepare.ShufferCollum(deck, 5);
    prepare.ShufferCollum(deck, 6);
    prepare.CheckCollum(deck, 2);
    prepare.CheckCollum(deck, 3);
    prepare.CheckCollum(deck, 4);
    return deck;
}

EngineBoard BoardFromDeck(const Deck& deck, bool drawThree) {
    EngineBoard board;
    board.drawThree = drawThree;
    // The board model's own deal, on a model of its own (never the game's instance).
    Compute model;
    model.InitData(deck);
    board.collums = model.Collums;
    board.cardFlip = model.CardFlip;
    board.stock.assign(deck.begin() + GameData::TOTALCARD_INCOLLUM, deck.end());
    return board;
}

}  // namespace solver
