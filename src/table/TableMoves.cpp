// What the table shows of a touch the board model has resolved: the run following the finger, the flight
// of an accepted drop, the snap back of a refused one, turn-overs, and the switching of card input.
#include <algorithm>

#include "engine/CollumLayout.h"
#include "engine/Compute.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "play/AudioController.h"
#include "table/DrawCard.h"
#include "table/RestingCards.h"
#include "table/Table.h"

namespace {
constexpr float kDropBaseSeconds = 0.08f;  // plus kDropStepSeconds per card, so the deepest lands first
constexpr float kDropStepSeconds = 0.002f;
constexpr float kTurnHalfSeconds = 0.15f;
}  // namespace

void Table::DragCard(plat::Vec2 position) {
    const int n = static_cast<int>(Result.size());
    // The run keeps the step it had in its column.
    const int from = n > 0 && HasCard(Result[0]) ? Cards[Result[0]]->Collum() : GameData::TOTAL_COLLUM;
    const float step =
        from < GameData::NUMBER_COLLUM && Compute::m_Instance
            ? CollumLayout::StepsFor((*PositionCollum)[from].y,
                                     static_cast<int>(Compute::m_Instance->Collums[from].size()),
                                     Compute::m_Instance->CardFlip[from])
                  .faceUp
            : GameData::CARD_RATIO;
    for (int i = 0; i < n; ++i) {
        if (!HasCard(Result[i])) continue;
        plat::Node* card = Cards[Result[i]]->node();
        const float y = position.y - step * i;
        // Lifted once, in front of everything including the stock picture; then only x and y follow.
        const float z = isDrag ? card->WorldPosition().z : -GameData::DEPT - i;
        card->SetWorldPosition({position.x, y, z});
    }
    isDrag = true;
}

void Table::Handle_OnCardEndDrag(plat::Vec3 position, int collum, int index, int cardflip, int value) {
    MoveCardResultToCollum(position, collum, index, cardflip, value);
}

void Table::MoveCardResultToCollum(plat::Vec3 position, int collum, int index, int cardflip, int value) {
    BlockClick();
    // A waste card leaves the waste as soon as the model has placed it, so the waste fan never pulls
    // it back and its next card is the one a player can take.
    if (value >= 0 && m_CardDraw) m_CardDraw->RemoveCard(Cards, value);
    // The landing works on the run that flew, even if another touch refills Result meanwhile.
    const std::vector<int> run = Result;
    const int n = static_cast<int>(run.size());
    // The column the run left may open up again now that it is shorter.
    const int from = n > 0 && HasCard(run[0]) ? Cards[run[0]]->Collum() : collum;
    if (from != collum) PlaceRestingCards(Cards, from);
    float t = kDropBaseSeconds;
    for (int i = 0; i < n; ++i) {
        t += kDropStepSeconds;
        const float y = collum < GameData::NUMBER_COLLUM && Compute::m_Instance
                            ? CollumLayout::CardY(*Compute::m_Instance, collum, i + index)
                            : position.y;
        if (HasCard(run[i])) {
            plat::Tween& tween =
                plat::Tweener::Get().Move(Cards[run[i]]->node(), plat::Vec3{position.x, y, position.z}, t);
            if (i == n - 1)
                tween.OnComplete([this, run, collum, index, cardflip, value] {
                    LandRun(run, collum, index, cardflip, value);
                });
        }
        if (AudioController::instance) AudioController::instance->PlaySoundSortCard();
    }
    if (n == 0) LandRun(run, collum, index, cardflip, value);
}

void Table::SetAttributeCardResult(int collum, int index, int cardflip, int value) {
    LandRun(Result, collum, index, cardflip, value);
}

void Table::LandRun(std::vector<int> run, int collum, int index, int cardflip, int value) {
    for (int i = 0; i < static_cast<int>(run.size()); ++i) {
        if (!HasCard(run[i])) continue;
        Cards[run[i]]->SetCollum(collum);
        Cards[run[i]]->SetIndex(index + i);
    }
    PlaceRestingCards(Cards, collum);  // a column grown long steps closer
    if (m_CardDraw) {
        if (value < 0)
            m_CardDraw->SortListCardDraw(Cards);
        else
            m_CardDraw->RemoveCard(Cards, value);
    }
    if (cardflip >= 0) AnimationCard(cardflip);
    EnableClick();
    for (int v : run) {
        auto it = std::find(Result.begin(), Result.end(), v);
        if (it != Result.end()) Result.erase(it);
    }
    if (Result.empty()) isDrag = false;
}

void Table::Handle_OnCardEndDrag(plat::Vec3 position, int index, int collum) {
    const int n = static_cast<int>(Result.size());
    for (int i = 0; i < n; ++i) {
        if (HasCard(Result[i])) {
            Cards[Result[i]]->node()->SetWorldPosition(position);
            // In a column the index puts the card back at its exact spot; a waste card stays at `position`.
            if (collum < GameData::TOTAL_COLLUM) Cards[Result[i]]->SetIndex(index + i);
        }
        if (AudioController::instance) AudioController::instance->PlaySoundWrong();
    }
    ResetResult();
    isDrag = false;
}

void Table::AnimationCard(int value) {
    BlockClick();
    if (!HasCard(value)) return;
    plat::Tweener::Get().ScaleX(Cards[value]->node(), 0, kTurnHalfSeconds).OnComplete([this, value] {
        FlipCard(value);
    });
}

void Table::FlipCard(int value) {
    if (!HasCard(value)) return;
    Card* card = Cards[value];
    // The card shows the side the board model gives it rather than the other side: an undo that lands
    // while this turn is half-way would otherwise leave the card showing the wrong face for good.
    card->SetisFlip(IsFaceUpInModel(value));
    card->TurnInteractable(false);  // untouchable until fully open
    plat::Tweener::Get()
        .ScaleX(card->node(), GameData::CARD_SCALE, kTurnHalfSeconds)
        .OnComplete([this, card] {
            EnableClick();
            card->TurnInteractable(true);
        });
}

bool Table::IsFaceUpInModel(int value) const {
    if (!HasCard(value)) return false;
    if (Compute* c = Compute::m_Instance) {
        for (int col = 0; col < GameData::TOTAL_COLLUM; ++col) {
            const auto& list = c->Collums[col];
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == value)
                    return col >= GameData::NUMBER_COLLUM || static_cast<int>(i) >= c->CardFlip[col];
        }
    }
    if (m_CardDraw) {
        const auto& waste = m_CardDraw->ListCardDrawed;
        const auto& stock = m_CardDraw->ListCardResult;
        if (std::find(waste.begin(), waste.end(), value) != waste.end()) return true;
        if (std::find(stock.begin(), stock.end(), value) != stock.end()) return false;
    }
    return Cards[value]->isFlip();  // nowhere in the model (after the auto-win run): leave it
}

void Table::BlockClick() {
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) {
        if (!Cards[i] || !Cards[i]->isFlip() || Cards[i]->Collum() >= GameData::TOTAL_COLLUM) continue;
        Cards[i]->TurnInteractable(false);
        ListCardFlip.push_back(i);
    }
    if (!m_CardDraw) return;
    const int top = m_CardDraw->GetLastCardDrawed();
    if (HasCard(top)) {
        Cards[top]->TurnInteractable(false);
        ListCardFlip.push_back(top);
    }
    m_CardDraw->EnableDraw(false);
}

void Table::EnableClick() {
    for (int v : ListCardFlip)
        if (HasCard(v)) Cards[v]->TurnInteractable(true);
    ListCardFlip.clear();
    if (m_CardDraw) m_CardDraw->EnableDraw(true);
}

void Table::BlockAllCard() {
    for (Card* card : Cards)
        if (card) card->TurnInteractable(false);
    if (m_CardDraw) m_CardDraw->EnableDraw(false);
}

void Table::EnablekAllCard() {
    if (isShowAnimation) {  // the celebration keeps the table and the stock shut until the next deal
        BlockAllCard();
        return;
    }
    for (Card* card : Cards)
        if (card) card->TurnInteractable(true);
    if (!m_CardDraw) return;
    // Only the waste's top card may be picked up. SetUpCardDraw switches off just the one under the
    // top (the ones deeper were switched off as they went down), so after all were switched on here
    // the deeper ones would stay touchable: a press on the visible edge of the third card of a fan
    // would pick it up from under the top.
    const std::vector<int>& waste = m_CardDraw->ListCardDrawed;
    for (size_t i = 0; i + 1 < waste.size(); ++i)
        if (HasCard(waste[i])) Cards[waste[i]]->TurnInteractable(false);
    m_CardDraw->EnableDraw(true);
    m_CardDraw->SetUpCardDraw(Cards);
}
