#pragma once
// The card-back chooser: one item per back, the chosen one marked, the ones not yet earned locked. Back i
// becomes available once 15 x i arcade levels have been cleared; a touch on a locked back says so in the
// message popup.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/render/Picture.h"

namespace plat {
class Animator;
class Node;
class UiGroup;
}  // namespace plat
class CardBackValue;

class CardPackController : public plat::Component {
  public:
    static constexpr int kLevelsPerBack = 15;

    std::vector<plat::PictureRef> CardBack;  // in order; its length is the number of backs
    plat::NodeTemplate TemplateCardBack;     // builds one item (with its CardBackValue) under a parent
    plat::Node* ParentItemCardBack = nullptr;
    // Places item i inside the parent (the layout's grid).
    std::function<void(plat::Node*, int)> ArrangeItem;
    std::vector<CardBackValue*> CardBackItemController;
    plat::UiGroup* CardBackController = nullptr;
    plat::Animator* animation = nullptr;
    bool IsPlayGame = false;
    int PreCardBack = 0;

    void Start() override;

    void InitCardBack();
    void ShowCardPack(bool isplaygame);
    void HideCardPack();
    void UnlockAllCards();
    void OnCardBackClick(CardBackValue* cardItem);
    void OnBackClick();

    static std::string AvailabilityKey(int index);  // "CardBack" followed by the index
};
