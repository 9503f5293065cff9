// The undo history: records pushed by the stock, and the model half of taking a step back.
#include <string>

#include "engine/Compute.h"
#include "platform/Log.h"

void Compute::AddUndo(int index, int collum, int collumdes, int value) {
    // Only the stock pushes these; both codes carry the stock's 11.
    m_Undo.emplace_back(index, collum, collum, value, false);
}

void Compute::AddUndo(int index, int collum, int collumdes, const std::vector<int>& value) {
    m_Undo.emplace_back(index, collum, collum, value, false);
}

void Compute::ClearUndo() {
    m_Undo.clear();
}

void Compute::Undo() {
    if (m_Undo.empty()) return;
    // A copy: the table builds its animation from it after the record has left the history.
    const ::Undo u = m_Undo.back();
    RaiseMoveCount();
    if (m_Table) m_Table->HideHint();

    if (u.Collum >= 0 && u.Collum < GameData::TOTAL_COLLUM)
        Collums[u.Collum].insert(Collums[u.Collum].end(), u.ListCard.begin(), u.ListCard.end());
    if (u.CollumDes != GameData::TOTAL_COLLUM) {
        if (u.CollumDes >= 0 && u.CollumDes < GameData::TOTAL_COLLUM) {
            std::vector<int>& des = Collums[u.CollumDes];
            const size_t n = std::min(des.size(), u.ListCard.size());
            des.resize(des.size() - n);
        } else {
            plat::Log::Info("Undo: no destination place " + std::to_string(u.CollumDes));
        }
        ResetResult();
        UpdateAllCollum();
        ResetCurrentCardDrag();
    }

    const bool turnBack = u.Collum >= 0 && u.Collum < GameData::NUMBER_COLLUM && u.IsFlip &&
                          u.Index - CardFlip[u.Collum] == 1 &&
                          CardFlip[u.Collum] < static_cast<int>(Collums[u.Collum].size());
    if (turnBack) {
        // The card the move turned up now lies just under the returned run.
        const int v = Collums[u.Collum][CardFlip[u.Collum]];
        if (m_Table) m_Table->Undo(u, v, true);
        ++CardFlip[u.Collum];
    } else {
        if (m_Table) m_Table->Undo(u, -1, false);
    }
    m_Undo.pop_back();
}
