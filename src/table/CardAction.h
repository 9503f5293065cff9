#pragma once
// Ready-made card moves for callers outside the table's own animations: jump or fly one card or a list
// of cards to a point, keeping their depth.
#include <functional>
#include <vector>

#include "platform/Tweener.h"
#include "platform/Types.h"
#include "table/Card.h"

class CardAction {
  public:
    void Move(Card* card, plat::Vec2 position);
    void Move(const CardViews& cards, const std::vector<int>& values, plat::Vec2 position);
    // `ondone` runs when the card (for a list: the last listed card) arrives.
    void MoveToDes(Card* card, plat::Vec2 position, float time, plat::Ease type,
                   std::function<void()> ondone);
    void MoveToDes(const CardViews& cards, const std::vector<int>& values, plat::Vec2 position, float time,
                   plat::Ease type, std::function<void()> ondone);
    // Kept for callers bound to them; they move nothing.
    void MoveTo() {}
    void Rotate(Card* card) {}
};
