/*
 * Builds the list of card backs, keeps track of the chosen one and passes it to the table and the
 * scene manager. Start reads the saved choice before the items are built, because InitCardBack
 * marks the item at PreCardBack. Availability lives in the settings store, one key per back:
 * UnlockAllCards writes it from the arcade progress, and building and clicking read it.
 */
#include "shell/CardPackController.h"

#include <string>

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiImage.h"
#include "play/AudioController.h"
#include "shell/CardBackValue.h"
#include "shell/HomeController.h"
#include "shell/MapsController.h"
#include "shell/PopUpMsgController.h"
#include "shell/SceneManager.h"
#include "table/Table.h"

namespace {
plat::SettingsStore* Store() {
    return plat::Runtime::Get() ? &plat::Runtime::Get()->store() : nullptr;
}
// Without a runtime there is no store, and every back then counts as locked.
bool Available(int index) {
    return Store() && Store()->GetInt(CardPackController::AvailabilityKey(index)) == 1;
}
void LogScene(const std::string& name) {
    if (AdManager::Instance) AdManager::Instance->LogScene(name);
}
}  // namespace

std::string CardPackController::AvailabilityKey(int index) {
    return "CardBack" + std::to_string(index);
}

void CardPackController::Start() {
    SceneManager* sm = SceneManager::instance;
    PreCardBack = sm ? sm->GetCardBack() : 0;
    InitCardBack();
    // A saved index outside the list is not passed on, so the table keeps the index it has.
    if (PreCardBack >= 0 && PreCardBack < static_cast<int>(CardBack.size()) && Table::m_Instance)
        Table::m_Instance->cardBackIndex = PreCardBack;
    if (sm && sm->mapsController) sm->mapsController->CheckCurrentMap();
}

void CardPackController::InitCardBack() {
    for (int i = 0; i < static_cast<int>(CardBack.size()); ++i) {
        plat::Node* n = TemplateCardBack.Instantiate(ParentItemCardBack);
        if (!n) continue;
        n->SetLocalScale({1, 1});
        n->SetActive(true);
        if (ArrangeItem) ArrangeItem(n, i);
        auto* item = n->GetComponent<CardBackValue>();
        if (!item) continue;
        item->IndexCard = i;
        // Back 0 needs no cleared level, back 1 needs 15 and back 3 needs 45.
        item->unlockLevelValue = kLevelsPerBack * i;
        if (item->CardBack) item->CardBack->SetPicture(CardBack[i]);
        // Other methods index this list with PreCardBack, so an item's position has to equal its
        // back's index. That holds as long as every template yields a node with a CardBackValue.
        CardBackItemController.push_back(item);
        item->IsCheckedCard(false, !Available(i));
        // This comes after the lock state is set, so the chosen back shows its mark and no lock
        // even if its key was never stored.
        if (i == PreCardBack) item->IsCheckedCard(true, false);
    }
}

void CardPackController::ShowCardPack(bool) {
    SceneManager::ShowGroup(CardBackController);
    Config::IsClickCard = false;
    IsPlayGame = SceneManager::instance && SceneManager::instance->isPlayGame;
}

void CardPackController::HideCardPack() {
    SceneManager::HideGroup(CardBackController);
    Config::IsClickCard = true;
}

// Opens every back whose requirement the progress meets: at 30 levels backs 0, 1 and 2 pass, while
// back 3 waits for 45. Nothing is locked again here, so a stored unlock stays even if the progress
// value drops.
void CardPackController::UnlockAllCards() {
    SceneManager* sm = SceneManager::instance;
    const int position = sm && sm->mapsController ? sm->mapsController->CurrentLevelUnlock : 0;
    for (CardBackValue* item : CardBackItemController) {
        if (position < item->unlockLevelValue) continue;
        item->IsCheckedCard(false, false);
        if (Store()) Store()->SetInt(AvailabilityKey(item->IndexCard), 1);
    }
    // The loop removes the mark from each back it unlocks, the chosen one included, so it has to
    // be put back.
    if (PreCardBack >= 0 && PreCardBack < static_cast<int>(CardBackItemController.size()))
        CardBackItemController[PreCardBack]->IsCheckedCard(true, false);
}

void CardPackController::OnCardBackClick(CardBackValue* cardItem) {
    if (!cardItem) return;
    SceneManager* sm = SceneManager::instance;
    // A locked back only explains itself in the message popup; the choice, the table and the saved
    // index stay as they were.
    if (!Available(cardItem->IndexCard)) {
        if (sm && sm->PopUpMsgController) {
            sm->PopUpMsgController->component = cardItem;
            sm->PopUpMsgController->ShowPopUp("This cArd will unlock after clearing " +
                                                  std::to_string(cardItem->unlockLevelValue) +
                                                  " Levels in arcarde mode !",
                                              cardItem->IndexCard);
        }
        return;
    }
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    // The old mark goes before the new one is set. In the other order, a click on the back already
    // chosen would leave it unmarked.
    if (PreCardBack >= 0 && PreCardBack < static_cast<int>(CardBackItemController.size()))
        CardBackItemController[PreCardBack]->IsCheckedCard(false, false);
    cardItem->IsCheckedCard(true, false);
    PreCardBack = cardItem->IndexCard;
    if (Table* table = Table::m_Instance) {
        // The table builds its cards with this index; once they exist they are repainted now.
        table->cardBackIndex = PreCardBack;
        // Repainting needs cards on the table, and IsPlayGame is the sign of that. Otherwise the
        // stored index takes effect when the cards are built.
        if (IsPlayGame) table->ChangeCardBack(PreCardBack);
    }
    if (sm) sm->SetCardBack(PreCardBack);
    LogScene("Card Back selected : " + std::to_string(cardItem->IndexCard + 1));
}

void CardPackController::OnBackClick() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    SceneManager* sm = SceneManager::instance;
    HomeController* home = HomeController::instance;
    if (sm && home) sm->WaitForPanelAnimations(CardBackController, home->Alpha, animation, home->animation);
    if (home) home->isPlayGame = false;
    if (AdManager::Instance) AdManager::Instance->ShowInterestial();
    LogScene("Choose Card Backs");
}
