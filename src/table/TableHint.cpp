// Playing the hints back: each suggested run lights up, flies to its first destination and snaps home.
#include "engine/CollumLayout.h"
#include "engine/Compute.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "table/DrawCard.h"
#include "table/Table.h"

namespace {
constexpr float kHintFlightSeconds = 0.7f;
constexpr float kHintLift = 10.0f;  // a shown run lies at 10 - DEPT and below, above every other card
}  // namespace

void Table::HideHint() {
    if (m_CardDraw) m_CardDraw->TurnOffShowHint();
    for (int v : m_Hint)
        if (HasCard(v)) Cards[v]->HideHint();
    m_Hint.clear();
}

// Does nothing while the table takes no input. The hint button goes off before the search, and
// ShowAllHint switches it on again once its list has run out.
void Table::ShowHint() {
    if (!TakesInput()) return;
    LandFlights();  // a hint flies cards from where they rest and puts them back there
    if (PlayGameController::instance) PlayGameController::instance->ActiveHintButton(false);
    if (Compute::m_Instance) Compute::m_Instance->HandleCheckHint();
}

void Table::HandleShowHint(std::vector<Hint>& hintdes) {
    if (hintdes.empty()) ShowHintDraw();
    ShowAllHint(hintdes, 0);
}

// Plays the hint at index, then reaches the next one when its last card's flight completes, or
// straight away for a hint without cards or destinations. hintdes is held by reference between
// flights, so the caller's list must stay alive and unchanged until the playback ends.
void Table::ShowAllHint(std::vector<Hint>& hintdes, int index) {
    if (hintdes.empty()) {
        if (Compute::m_Instance && Compute::m_Instance->CheckNewLose()) {
            if (PlayGameController::instance) PlayGameController::instance->ShowLose();
            BlockAllCard();
        } else {
            ShowHintDraw();
        }
    }
    if (index >= static_cast<int>(hintdes.size())) {
        if (PlayGameController::instance) PlayGameController::instance->ActiveHintButton(true);
        EnableClick();
        return;
    }
    BlockClick();
    if (AudioController::instance) AudioController::instance->PlayShowHint(true);
    const Hint& h = hintdes[index];
    if (h.ListPos.empty() || h.ListCard.empty()) {
        ShowAllHint(hintdes, index + 1);
        return;
    }
    const plat::Vec3 p = h.ListPos[0];  // only the first destination is shown
    std::vector<plat::Vec3> start;
    const int n = static_cast<int>(h.ListCard.size());
    // On a tableau column the cards are shown where they would lie, the column's steps included.
    const int des = h.ListDes.empty() ? -1 : h.ListDes[0];
    // Lays the run out as if the column already held it: with 3 cards there and a run of 2, the
    // cards take slots 3 and 4 of 5. Without a tableau destination they step down from p by
    // CARD_RATIO each.
    auto targetY = [&](int j) {
        if (des < 0 || des >= GameData::NUMBER_COLLUM || !Compute::m_Instance)
            return p.y - GameData::CARD_RATIO * j;
        const Compute& c = *Compute::m_Instance;
        const float base = c.PosCollums[des].y;
        const int held = static_cast<int>(c.Collums[des].size());
        return base - CollumLayout::Offset(base, held + j, held + n, c.CardFlip[des]);
    };
    for (int j = 0; j < n; ++j) {
        const int v = h.ListCard[j];
        if (!HasCard(v)) continue;
        plat::Node* card = Cards[v]->node();
        Cards[v]->ShowHint();
        // Read before the lift below, so that the card later gets its resting depth back too.
        const plat::Vec3 at = card->WorldPosition();
        start.push_back(at);
        card->SetWorldPosition({at.x, at.y, kHintLift - GameData::DEPT - j});
        const plat::Vec3 to{p.x, targetY(j), p.z - (GameData::TOTALCARD_INCOLLUM + j)};
        plat::Tween& t = plat::Tweener::Get().Move(card, to, kHintFlightSeconds);
        m_Hint.clear();
        m_Hint.push_back(v);
        // The flights all take equally long, so the last card's completion can speak for the run;
        // one per card would start the next hint several times.
        if (j == n - 1)
            t.OnComplete([this, &hintdes, index, cards = h.ListCard, start] {
                // Home first: the next hint may show the same cards, and it records where they
                // stand as their start.
                SetDefaultCardHint(cards, start);
                ShowAllHint(hintdes, index + 1);
            });
    }
}

void Table::ShowHintDraw() {
    if (m_CardDraw) m_CardDraw->ShowHintDraw();
}

void Table::SetDefaultCardHint(const std::vector<int>& hint, const std::vector<plat::Vec3>& defaultpos) {
    for (size_t i = 0; i < hint.size() && i < defaultpos.size(); ++i) {
        if (!HasCard(hint[i])) continue;
        Cards[hint[i]]->node()->SetWorldPosition(defaultpos[i]);
        Cards[hint[i]]->HideHint();
    }
}
