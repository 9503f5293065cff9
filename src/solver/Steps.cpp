/*
 * Translates the solver's moves into steps on the engine's places by replaying them on a copy of
 * the start position. A second running state, the foundation place of each suit, is carried along,
 * because the solver's moves know only suits.
 */
#include "solver/Steps.h"

namespace solver {
namespace {
constexpr int kWaste = GameData::TOTAL_COLLUM + 1;
constexpr int kFirstFoundation = GameData::NUMBER_COLLUM;

// A suit keeps the place it has; otherwise it claims the lowest free one and records it. With
// slots 7, -1, 9, -1, suit 1 gets 8.
int FoundationFor(FoundationSlots& slots, int suit) {
    if (slots[suit] >= 0) return slots[suit];
    for (int f = kFirstFoundation; f < GameData::TOTAL_COLLUM; ++f) {
        bool used = false;
        for (int s : slots) used = used || s == f;
        if (!used) return slots[suit] = f;
    }
    return -1;
}
}  // namespace

std::vector<Step> ToSteps(const Position& start, const FoundationSlots& startSlots,
                          const std::vector<Move>& moves) {
    std::vector<Step> steps;
    Position p = start;
    FoundationSlots slots = startSlots;
    for (const Move& m : moves) {
        const int card = MovedCard(p, m);
        Step s;
        s.kind = Step::Kind::Move;
        s.value = card;
        switch (m.kind) {
            case MoveKind::ColumnToColumn:
            case MoveKind::ColumnToHome:
                s.from = m.from;
                s.index = m.index;
                break;
            case MoveKind::TalonToColumn:
            case MoveKind::TalonToHome:
                // The taps come first: they bring the card to the waste's top, at index wasteAt -
                // 1.
                for (int t = 0; t < m.taps; ++t) steps.push_back(Step{});
                s.from = kWaste;
                s.index = m.wasteAt - 1;
                break;
            case MoveKind::HomeToColumn:
                s.from = slots[m.from];
                s.index = p.home[m.from] - 1;
                if (p.home[m.from] == 1) slots[m.from] = -1;  // the ace leaves: the place is free again
                break;
        }
        const bool toHome = m.kind == MoveKind::ColumnToHome || m.kind == MoveKind::TalonToHome;
        // Asked only for moves home, since asking can claim a place.
        s.to = toHome ? FoundationFor(slots, Suit(card)) : m.to;
        steps.push_back(s);
        // Applied last: the card and the home index above are read from the position before the
        // move.
        Apply(p, m);
    }
    return steps;
}

std::string StepText(const Step& step) {
    if (step.kind == Step::Kind::Tap) return "tap";
    return std::to_string(step.value) + " " + std::to_string(step.from) + ":" + std::to_string(step.index) +
           " -> " + std::to_string(step.to);
}

}  // namespace solver
