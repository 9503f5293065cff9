// The view half of an undo: cards fly back to where the record says, an uncovered card turns down again.
#include "engine/CollumLayout.h"
#include "engine/Compute.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "table/DrawCard.h"
#include "table/RestingCards.h"
#include "table/Table.h"

namespace {
constexpr float kTurnDownHalfSeconds = 0.1f;
}  // namespace

void Table::HandleUndo() {
    if (!TakesInput()) return;
    LandFlights();  // the undone move must have landed before it is taken back
    if (Compute::m_Instance) Compute::m_Instance->Undo();
}

void Table::Undo(const ::Undo& undo, int cardflip, bool isFlip) {
    if (isFlip) AnimationUpCard(cardflip);
    // The column the cards leave may open up again now that it is shorter.
    if (!undo.ListCard.empty() && HasCard(undo.ListCard[0]) &&
        Cards[undo.ListCard[0]]->Collum() != undo.Collum)
        PlaceRestingCards(Cards, Cards[undo.ListCard[0]]->Collum());
    if (undo.Collum >= GameData::TOTAL_COLLUM) {
        if (m_CardDraw) m_CardDraw->Undo(Cards, undo);
        return;
    }
    if (!PositionCollum || undo.Collum < 0) return;
    const plat::Vec2 base = (*PositionCollum)[undo.Collum];
    // The whole run flies to the slot of its first card; the landing puts each card at its own slot.
    const float y = undo.Collum < GameData::NUMBER_COLLUM && Compute::m_Instance
                        ? CollumLayout::CardY(*Compute::m_Instance, undo.Collum, undo.Index)
                        : base.y - GameData::CARD_RATIO * undo.Index;
    const plat::Vec2 to{base.x, y};
    for (int i = 0; i < static_cast<int>(undo.ListCard.size()); ++i) {
        const int v = undo.ListCard[i];
        if (!HasCard(v)) continue;
        plat::Tweener::Get()
            .Move(Cards[v]->node(), plat::Vec3{to, static_cast<float>(-(undo.Index + i))},
                  GameData::TIME_MOVEDRAW)
            .OnComplete([this, undo] { SetListCardUndoAttri(undo); });
    }
}

void Table::SetListCardUndoAttri(const ::Undo& undo) {
    for (int i = 0; i < static_cast<int>(undo.ListCard.size()); ++i) {
        const int v = undo.ListCard[i];
        if (!HasCard(v)) continue;
        Cards[v]->SetCollum(undo.Collum);
        Cards[v]->SetIndex(undo.Index + i);
    }
    PlaceRestingCards(Cards, undo.Collum);
}

void Table::AnimationUpCard(int value) {
    if (!HasCard(value)) return;
    Card* card = Cards[value];
    plat::Tweener::Get().ScaleX(card->node(), 0, kTurnDownHalfSeconds).OnComplete([card] {
        if (card->isFlip()) card->SetisFlip(false);
        plat::Tweener::Get().ScaleX(card->node(), GameData::CARD_SCALE, kTurnDownHalfSeconds);
    });
}
