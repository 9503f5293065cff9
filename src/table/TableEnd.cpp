// The two end-of-game animations: every remaining card flying home, and the celebration.
#include <algorithm>
#include <functional>

#include "engine/Compute.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "platform/ui/UiButton.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "table/DrawCard.h"
#include "table/Table.h"

namespace {
constexpr float kAutoWinStepSeconds = 0.02f;
constexpr float kAutoWinDepthPerValue = 0.25f;  // a higher card lies in front
}  // namespace

void Table::RunAutoWin() {
    Compute* compute = Compute::m_Instance;
    if (!compute || !m_CardDraw || !PositionCollum) return;
    LandFlights();  // the last move lands before every card sets off home
    const std::vector<int> suits = compute->GetListAttributeDesCollum();
    EnableClick();
    std::vector<int> cards = m_CardDraw->GetListCardDraw();
    for (int v : cards)
        if (HasCard(v)) Cards[v]->Open();
    const std::vector<int> stockandwaste = cards;
    const std::vector<int> tableau = compute->GetListCardAutoWin();
    cards.insert(cards.end(), tableau.begin(), tableau.end());
    std::sort(cards.begin(), cards.end());  // aces first, then twos, ...
    float t = GameData::TIME_MOVEDRAW;
    for (int v : cards) {
        t += kAutoWinStepSeconds;
        auto found = std::find(suits.begin(), suits.end(), v % 4);
        const int k = found == suits.end() ? 0 : static_cast<int>(found - suits.begin());
        if (AudioController::instance) AudioController::instance->PlaySoundSortCard();
        if (!HasCard(v)) continue;
        const plat::Vec2 to = (*PositionCollum)[GameData::NUMBER_COLLUM + k];
        plat::Tweener::Get()
            .Move(Cards[v]->node(), plat::Vec3{to, -kAutoWinDepthPerValue * v}, t)
            .OnComplete([this, v, k] {
                // The landed card takes the place the board model gave it.
                if (!Compute::m_Instance) return;
                const std::vector<int>& home = Compute::m_Instance->Collums[GameData::NUMBER_COLLUM + k];
                const auto at = std::find(home.begin(), home.end(), v);
                if (at == home.end()) return;
                Cards[v]->SetCollum(GameData::NUMBER_COLLUM + k);
                Cards[v]->SetIndex(static_cast<int>(at - home.begin()));
            });
    }
    // The model holds every card home from now on; the stock and the waste are empty.
    compute->MoveAllHome(stockandwaste);
    m_CardDraw->ListCardDrawed.clear();
    m_CardDraw->ListCardResult.clear();
    m_CardDraw->EnableDraw(false);
}

void Table::ShowAnimationWIn() {
    isShowAnimation = true;
    std::sort(CardValues.begin(), CardValues.end(), std::greater<int>());
    if (PlayGameController::instance && PlayGameController::instance->m_NewGame)
        PlayGameController::instance->m_NewGame->SetInteractable(true);
    rectange.FitRadius(GameData::SCREEN_WIDTH / 100, GameData::CARD_WIDTH, GameData::CARD_PADDING_WIDTH);
    rectange.DrawRectange(Cards, CardValues);
}

void Table::StopAnimation() {
    isShowAnimation = false;
    rectange.StopAnimation();
}
