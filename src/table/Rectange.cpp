/*
 * Runs the card flights of the win celebration in two phases that share the piles in ListResult.
 * DrawRectange sends one card at a time and is called again when that flight completes; once index
 * passes the last view it hands over to MoveRect, which starts its flights together. Clearing
 * isDraw ends the chain at its next step, and after that Reset must run before another celebration
 * can start.
 */
#include "table/Rectange.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Tweener.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"

namespace {
constexpr float kRotateBaseSeconds = 1.0f;
constexpr float kRotateStepSeconds = 0.01f;

void PlayCardSound() {
    if (AudioController::instance) AudioController::instance->PlaySoundSortCard();
}
}  // namespace

void Rectange::InitPosition() {
    ListPos = {{Center.x, Center.y + Radius},
               {Center.x + Radius, Center.y},
               {Center.x, Center.y - Radius},
               {Center.x - Radius, Center.y}};
    for (auto& list : ListResult) list.clear();
}

// A screen 6 units wide, a card 1 wide and a gap of 0.1 give 3 - 0.5 - 0.1 = 2.4, used instead of
// 2.5. InitPosition also empties the piles, so a call during a celebration would lose the cards
// gathered so far.
void Rectange::FitRadius(float screenWidthUnits, float cardWidth, float edgeGap) {
    const float fits = screenWidthUnits / 2 - cardWidth / 2 - edgeGap;
    Radius = std::max(0.f, std::min(kRadius, fits));
    InitPosition();
}

void Rectange::DrawRectange(CardViews& cards, const std::array<int, GameData::NUMBER_CARD>& cardvalue) {
    if (!isDraw) return;
    if (index >= static_cast<int>(cards.size())) {
        MoveRect(cards);
        index = 0;
        return;
    }
    const int p = cards[index] ? cards[index]->Value() % 4 : index % 4;
    ListResult[p].push_back(index);
    Card* card =
        cardvalue[index] >= 0 && cardvalue[index] < GameData::NUMBER_CARD ? cards[cardvalue[index]] : nullptr;
    // Holds references to both arrays across frames, so they must outlive the first phase. A
    // missing card still waits TimeMove, which keeps the chain going.
    auto next = [this, &cards, &cardvalue] {
        ++index;
        DrawRectange(cards, cardvalue);
    };
    if (card)
        plat::Tweener::Get()
            .Move(card->node(), plat::Vec3{ListPos[p], static_cast<float>(-index)}, TimeMove)
            .OnComplete(next);
    else
        plat::Tweener::Get().DelayedCall(TimeMove, next);
    PlayCardSound();
}

void Rectange::MoveRect(CardViews& cards) {
    // Every pile moves one point on: above -> right -> below -> left -> above.
    static constexpr int kDestination[4] = {0, 3, 2, 1};
    const int n = static_cast<int>(ListResult[0].size());
    for (int k = 0; k < 4; ++k) {
        float t = kRotateBaseSeconds;
        for (int i = 0; i < n && i < static_cast<int>(ListResult[k].size()); ++i) {
            if (!isDraw) return;
            // The steps add up: card 0 takes 1 s, card 1 1.01 s, card 2 1.03 s, card 12 1.78 s, so
            // a pile's last card lands last.
            t += kRotateStepSeconds * i;
            Card* card = cards[ListResult[k][i]];
            if (!card) continue;
            plat::Tween& tween = plat::Tweener::Get().Move(
                card->node(), plat::Vec3{ListPos[kDestination[k]], static_cast<float>(-i)}, t,
                plat::Ease::InOutQuad);
            PlayCardSound();
            if (k == 3 && i == n - 1)
                tween.OnComplete([this] {
                    if (PlayGameController::instance) PlayGameController::instance->NewGame();
                    for (auto& list : ListResult) list.clear();
                });
        }
    }
}

void Rectange::Reset() {
    for (auto& list : ListResult) list.clear();
    isDraw = true;
    // A celebration cut short would otherwise start the next one part-way through.
    index = 0;
}
