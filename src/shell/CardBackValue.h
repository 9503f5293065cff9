#pragma once
// One card back of the card-back chooser: its picture, the mark of the chosen back and the lock over a
// back that is not available yet.
#include "platform/Component.h"

namespace plat {
class Node;
class UiImage;
}  // namespace plat

class CardBackValue : public plat::Component {
  public:
    int IndexCard = 0;
    int unlockLevelValue = 0;  // arcade levels to clear first: 15 per step of the list
    plat::UiImage* CardBack = nullptr;
    plat::Node* BlockCard = nullptr;   // the selection mark
    plat::Node* UnlockCard = nullptr;  // the lock overlay

    // Chosen: the mark without the lock. Otherwise no mark, and the lock exactly when isUnlock is true
    // (callers pass true for a back that is still locked).
    void IsCheckedCard(bool isChecked, bool isUnlock);
};
