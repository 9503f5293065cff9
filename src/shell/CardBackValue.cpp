/*
 * Switches one item's mark and lock; the mark excludes the lock.
 */
#include "shell/CardBackValue.h"

#include "platform/Node.h"

void CardBackValue::IsCheckedCard(bool isChecked, bool isUnlock) {
    if (BlockCard) BlockCard->SetActive(isChecked);
    if (UnlockCard) UnlockCard->SetActive(!isChecked && isUnlock);
}
