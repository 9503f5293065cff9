/*
 * Jumps or flies cards; the list forms look each value up among the views and call the single-card
 * forms, which deal with a missing card.
 */
#include "table/CardAction.h"

#include "platform/Node.h"

namespace {
// A value outside the array, such as -1, gives null.
Card* At(const CardViews& cards, int value) {
    return value >= 0 && value < static_cast<int>(cards.size()) ? cards[value] : nullptr;
}
}  // namespace

void CardAction::Move(Card* card, plat::Vec2 position) {
    if (!card) return;
    const float z = card->node()->WorldPosition().z;
    card->node()->SetWorldPosition({position, z});
}

void CardAction::Move(const CardViews& cards, const std::vector<int>& values, plat::Vec2 position) {
    for (int v : values) Move(At(cards, v), position);
}

void CardAction::MoveToDes(Card* card, plat::Vec2 position, float time, plat::Ease type,
                           std::function<void()> ondone) {
    // With no flight to wait for, `ondone` runs at once, even while a list's earlier cards still
    // fly.
    if (!card) {
        if (ondone) ondone();
        return;
    }
    plat::Tween& t = plat::Tweener::Get().Move(card->node(), position, time, type);
    if (ondone) t.OnComplete(std::move(ondone));
}

void CardAction::MoveToDes(const CardViews& cards, const std::vector<int>& values, plat::Vec2 position,
                           float time, plat::Ease type, std::function<void()> ondone) {
    // For {5, 9, 20} only card 20 carries `ondone`; an empty list never runs it.
    for (size_t i = 0; i < values.size(); ++i)
        MoveToDes(At(cards, values[i]), position, time, type, i + 1 == values.size() ? ondone : nullptr);
}
