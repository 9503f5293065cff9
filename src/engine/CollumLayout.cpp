#include "engine/CollumLayout.h"

#include <algorithm>

#include "engine/GameData.h"

namespace CollumLayout {
namespace {
// Face-down cards keep a sliver each so that they can still be counted; face-up cards give way only
// after that, and never below a sliver either.
constexpr float kFaceDownLeast = 0.25f;
constexpr float kFaceUpLeast = 0.1f;
}  // namespace

float FloorY() {
    return -GameData::SCREEN_HEIGHT / 200 + BottomReserve * GameData::SCREEN_WIDTH / 100;
}

Steps StepsFor(float baseY, int count, int faceDown) {
    const float r = GameData::CARD_RATIO;
    if (count < 2 || BottomReserve <= 0) return {r, r};
    const int down = std::clamp(faceDown, 0, count - 1);  // steps below a face-down card
    const int up = count - 1 - down;
    const float room = baseY - GameData::CARD_HEIGHT / 2 - FloorY();  // for the last card's offset
    if ((down + up) * r <= room) return {r, r};
    if (down > 0) {
        const float d = (room - up * r) / down;
        if (d >= r * kFaceDownLeast) return {d, r};
    }
    const float d = r * kFaceDownLeast;
    const float u = up > 0 ? (room - down * d) / up : r;
    return {d, std::clamp(u, r * kFaceUpLeast, r)};
}

float Offset(float baseY, int index, int count, int faceDown) {
    if (index <= 0) return 0;
    const Steps s = StepsFor(baseY, std::max(count, index + 1), faceDown);
    const int down = std::min(index, std::max(faceDown, 0));
    return down * s.faceDown + (index - down) * s.faceUp;
}

float CardY(const Compute& compute, int collum, int index) {
    if (collum < 0 || collum >= GameData::NUMBER_COLLUM) return compute.PosCollums[0].y;
    const float base = compute.PosCollums[collum].y;
    const int count = static_cast<int>(compute.Collums[collum].size());
    return base - Offset(base, index, count, compute.CardFlip[collum]);
}

}  // namespace CollumLayout
