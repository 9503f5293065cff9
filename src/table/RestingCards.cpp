/*
 * Walks the board model's list for one tableau column and repositions a card only when its view
 * already records that same column and index.
 */
#include "table/RestingCards.h"

#include <vector>

#include "engine/Compute.h"

void PlaceRestingCards(const CardViews& cards, int collum) {
    const Compute* compute = Compute::m_Instance;
    // Table::LayOutPosition also passes the columns beyond the tableau; they are left as they are.
    if (!compute || collum < 0 || collum >= GameData::NUMBER_COLLUM) return;
    const std::vector<int>& list = compute->Collums[collum];
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const int v = list[i];
        if (v < 0 || v >= GameData::NUMBER_CARD || !cards[v]) continue;
        Card& card = *cards[v];
        if (card.Collum() == collum && card.Index() == i) card.ChangePosition();
    }
}
