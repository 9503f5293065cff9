// Hint search: every move worth suggesting, column by column, deepest run first, the waste card last.
#include <algorithm>

#include "engine/Compute.h"

// Without a table the waste counts as empty, and the hints found are only left in m_Hint.
void Compute::HandleCheckHint() {
    BoardView* table = m_Table;
    if (table) table->HideHint();
    static const std::vector<int> kNoWaste;
    SearchHint(table ? table->GetListCarDrawed() : kNoWaste);
    if (table) table->HandleShowHint(m_Hint);
}

void Compute::SearchHint(const std::vector<int>& listcarddrawed) {
    m_Hint.clear();
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        const std::vector<int>& list = Collums[c];
        const int n = static_cast<int>(list.size());
        // Starts above the face-down cards: with 7 cards and 4 of them down it tries indexes 4, 5
        // and 6, so the longest run comes first. An empty column is passed over.
        for (int i = std::max(0, CardFlip[c]); i < n; ++i) {
            if (!m_Rule.CheckInCollum(Collums, i, c)) continue;
            if (!m_Rule.CheckHintAllCollum(Collums, LastCardCollums, list[i], c, i, CardFlip)) continue;
            Hint hint;
            m_Rule.ComputeHintDes(Collums, LastCardCollums, list[i], c, i, PosCollums, hint, CardFlip);
            // The cards lying on the tested one move with it, so the hint carries the whole run up
            // to the top.
            hint.ListCard.assign(list.begin() + i, list.end());
            m_Hint.push_back(std::move(hint));
        }
    }
    if (m_Rule.CheckHintDrawCard(listcarddrawed, Collums, LastCardCollums)) {
        Hint hint;
        m_Rule.ComputeHintDrawCard(listcarddrawed, Collums, PosCollums, LastCardCollums, hint);
        m_Hint.push_back(std::move(hint));
    }
}
