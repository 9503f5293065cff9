// Win, loss and auto-win detection, and the data the auto-win run needs.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/Compute.h"
#include "engine/ProgressSearch.h"
#include "platform/Log.h"

void Compute::CheckWin() {
    int total = 0;
    for (int f = GameData::NUMBER_COLLUM; f < GameData::NUMBER_COLLUM + GameData::DESTINATION; ++f)
        total += static_cast<int>(Collums[f].size());
    if (total != GameData::NUMBER_CARD) return;
    if (m_Play) m_Play->ShowWin();
    if (m_Table) m_Table->BlockAllCard();
}

bool Compute::ChecAutokWin() const {
    int hidden = 0;
    for (int n : CardFlip) hidden += n;
    return hidden == 0;
}

bool Compute::CheckLose() const {
    if (!m_Table) {
        plat::Log::Info("CheckLose: no table, no stock to look at");
        return false;
    }
    return CheckLose(m_Table->GetListCarDrawed(), m_Table->GetListCardResult());
}

bool Compute::CheckLose(const std::vector<int>& listcarddrawed,
                        const std::vector<int>& listcardresult) const {
    // Recycling the waste brings every one of its cards up again, so each of them counts.
    for (int i = 0; i < static_cast<int>(listcarddrawed.size()); ++i)
        if (m_Rule.CheckHintDrawCard(listcarddrawed, Collums, LastCardCollums, i)) return false;
    if (!listcardresult.empty()) return false;
    // The hint search before this one suggests only some of the moves between places; a run moved off
    // a face-up card or a card taken back off a foundation can still open the way.
    return !ProgressSearch::CanProgress(Collums, CardFlip, listcarddrawed);
}

bool Compute::CheckNewLose() {
    if (!CheckLose()) return false;
    std::string key = PositionKey();
    if (key == m_LostPosition) return false;
    m_LostPosition = std::move(key);
    return true;
}

std::string Compute::PositionKey() const {
    std::string key;
    auto add = [&key](const std::vector<int>& list) {
        for (int v : list) key += std::to_string(v) + ",";
        key += "|";
    };
    for (const auto& list : Collums) add(list);
    add(std::vector<int>(CardFlip.begin(), CardFlip.end()));
    if (m_Table) {
        add(m_Table->GetListCarDrawed());
        add(m_Table->GetListCardResult());
    }
    return key;
}

std::vector<int> Compute::GetListCardAutoWin() const {
    std::vector<int> cards;
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c)
        cards.insert(cards.end(), Collums[c].begin(), Collums[c].end());
    return cards;
}

void Compute::MoveAllHome(const std::vector<int>& stockandwaste) {
    const std::vector<int> suits = GetListAttributeDesCollum();
    std::vector<int> cards = stockandwaste;
    const std::vector<int> tableau = GetListCardAutoWin();
    cards.insert(cards.end(), tableau.begin(), tableau.end());
    std::sort(cards.begin(), cards.end());  // aces first: each foundation grows in rank order
    ClearNumberCollums();
    CardFlip.fill(0);
    for (int v : cards) {
        const auto found = std::find(suits.begin(), suits.end(), Rule::Suit(v));
        const int k = found == suits.end() ? 0 : static_cast<int>(found - suits.begin());
        Collums[GameData::NUMBER_COLLUM + k].push_back(v);
    }
    UpdateAllCollum();
}

std::vector<int> Compute::GetListAttributeDesCollum() const {
    constexpr int first = GameData::NUMBER_COLLUM;
    std::vector<int> suits(GameData::DESTINATION, -1);
    bool taken[4] = {false, false, false, false};
    for (int k = 0; k < GameData::DESTINATION; ++k) {
        if (Collums[first + k].empty()) continue;
        suits[k] = Rule::Suit(Collums[first + k][0]);
        taken[suits[k]] = true;
    }
    // The auto-win offer can come while a foundation is still empty. Each empty foundation gets a suit
    // no foundation holds yet, lowest first, so every card still lands on a pile of its own suit.
    for (int k = 0; k < GameData::DESTINATION; ++k) {
        if (suits[k] >= 0) continue;
        const int free =
            static_cast<int>(std::find(std::begin(taken), std::end(taken), false) - std::begin(taken));
        suits[k] = free < 4 ? free : 0;
        if (free < 4) taken[free] = true;
    }
    return suits;
}
