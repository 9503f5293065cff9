// Press, drag and release of a card: what is picked up, where it may go, and what the release does.
#include <algorithm>
#include <string>

#include "engine/Compute.h"
#include "platform/Log.h"

namespace {
bool IsBoardPlace(int collum) {
    return collum >= 0 && collum < GameData::TOTAL_COLLUM;
}
}  // namespace

void Compute::HandleOnTouch(int collum, int index, int value, plat::Vec2 position) {
    if (isFirstTouch) {
        if (m_Play) m_Play->StartTimeCount();
        isFirstTouch = false;
    }
    if (isDrag) return;  // another drag is still in progress
    if (m_Table) m_Table->HideHint();
    CardOriginPosition = position;
    RemoveListHint();
    CountHint = 0;
    if (!m_Rule.CheckInCollum(Collums, index, collum)) return;
    if (IsBoardPlace(collum)) {
        const std::vector<int>& list = Collums[collum];
        if (index < 0 || index >= static_cast<int>(list.size())) {
            plat::Log::Info("HandleOnTouch: no card at " + std::to_string(index) + " of column " +
                            std::to_string(collum));
            return;
        }
        CurrentCardDarg = std::vector<int>(list.begin() + index, list.end());
        if (m_Table) m_Table->AddResult(CurrentCardDarg);
    } else if (collum > GameData::TOTAL_COLLUM) {
        // Only the top of the waste can be played. A card on its way back to the stock (an undone draw)
        // still shows its face for a moment and must not be taken from there.
        if (BoardView* t = m_Table;
            t && (t->GetListCarDrawed().empty() || t->GetListCarDrawed().back() != value))
            return;
        CurrentCardDarg.push_back(value);
        if (m_Table) m_Table->AddResult({value});
    } else {
        return;
    }
    m_Rule.CheckAllCollum(Collums, LastCardCollums, CurrentCardDarg.front(), m_Result, collum,
                          CurrentCardDarg);
}

void Compute::HandleOnDrag(plat::Vec2 position, int collum, int index) {
    isDrag = true;
    if (m_Table) m_Table->DragCard(position);
    CurrentCollum = ComputeCurrentIndex(position, collum);
}

int Compute::ComputeCurrentIndex(plat::Vec2 position, int currentcollum) const {
    // Foundations first: their zones overlap the top of tableau columns 0..3.
    for (int f = GameData::NUMBER_COLLUM; f < GameData::TOTAL_COLLUM; ++f)
        if (f != currentcollum && m_Rule.CheckPosition(position, PosCollums[f], true)) return f;
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c)
        if (c != currentcollum && m_Rule.CheckPosition(position, PosCollums[c], false)) return c;
    return currentcollum;
}

bool Compute::IsCardMove(plat::Vec2 position) const {
    // Only the sideways distance counts: a card pulled straight up or down is a tap.
    return std::abs(position.x - CardOriginPosition.x) <= GameData::CARD_WIDTH * 0.5f && !m_Result.empty();
}

void Compute::HandleEndDrag(int collum, int index, int value, plat::Vec2 position) {
    const bool tap = IsCardMove(position);
    // A release with no drag report since the press is a tap: CurrentCollum still holds its idle 0 and
    // says nothing about where the card is.
    const bool overTarget =
        isDrag && std::find(m_Result.begin(), m_Result.end(), CurrentCollum) != m_Result.end();
    if (overTarget || tap) {
        const int d = overTarget ? CurrentCollum : m_Result[0];
        ::Undo record(index, collum, d, CurrentCardDarg, false);
        CheckFlip(record, collum, index);
        m_Undo.push_back(record);
        const int start = overTarget ? HandleOnDragTrue(collum, index) : UpdateCardIsTouch(collum, index);
        UpdateAllCollum();
        ResetResult();
        ResetCurrentCardDrag();
        const int cardflip = IsFlipCard();
        const int v = IsBoardPlace(collum) ? -1 : value;
        if (m_Table) m_Table->Handle_OnCardEndDrag({PosCollums[d], 0}, d, start, cardflip, v);
        RaiseMoveCount();
        CheckWin();
    } else {
        const plat::Vec3 dest = ComputeDesPosition(false, collum, index, value);
        ResetResult();
        UpdateAllCollum();
        ResetCurrentCardDrag();
        if (m_Table) m_Table->Handle_OnCardEndDrag(dest, index, collum);
    }
    CurrentCollum = 0;
    isDrag = false;
}

int Compute::MoveCurrentTo(int collum, int index, int des) {
    if (!IsBoardPlace(des) || CurrentCardDarg.empty()) {
        plat::Log::Info("MoveCurrentTo: nothing to move to place " + std::to_string(des));
        return 0;
    }
    std::vector<int>& target = Collums[des];
    if (IsBoardPlace(collum)) {
        const int start = static_cast<int>(target.size());
        target.insert(target.end(), CurrentCardDarg.begin(), CurrentCardDarg.end());
        std::vector<int>& source = Collums[collum];
        if (index >= 0 && index < static_cast<int>(source.size()))
            source.erase(source.begin() + index, source.end());
        return start;
    }
    // From the waste: the waste list itself is updated by the table when the card lands.
    target.push_back(CurrentCardDarg[0]);
    return static_cast<int>(target.size()) - 1;
}

int Compute::HandleOnDragTrue(int collum, int index) {
    return MoveCurrentTo(collum, index, CurrentCollum);
}

int Compute::UpdateCardIsTouch(int collum, int index) {
    if (m_Result.empty()) return 0;
    return MoveCurrentTo(collum, index, m_Result[0]);
}

void Compute::CheckFlip(::Undo& undo, int collum, int index) const {
    if (index < 1 || !IsBoardPlace(collum) || index > static_cast<int>(Collums[collum].size())) return;
    // The face-down count is the truth about a column; the view of an uncovered card can still be
    // half-way through its turn when the next move starts.
    const bool beneathFaceDown = collum < GameData::NUMBER_COLLUM && index - 1 < CardFlip[collum];
    undo.IsFlip = beneathFaceDown;
}

int Compute::IsFlipCard() {
    for (int c = 1; c < GameData::NUMBER_COLLUM; ++c) {  // column 0 never holds a face-down card
        const int n = static_cast<int>(Collums[c].size());
        if (n >= CardFlip[c] + 1) continue;
        if (CardFlip[c] >= 1) {
            --CardFlip[c];
            if (ChecAutokWin()) {
                if (m_Play) m_Play->ShowAutoWin();
                if (m_Table) m_Table->BlockClick();
            }
        }
        if (n >= 1) return Collums[c][n - 1];
    }
    return -1;
}

void Compute::ResetResult() {
    m_Result.clear();
}

void Compute::ResetCurrentCardDrag() {
    CurrentCardDarg.clear();
}

void Compute::RaiseMoveCount() const {
    if (auto* play = m_Play) play->SetMoveCount(play->MoveCount() + 1);
}
