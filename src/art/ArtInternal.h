#pragma once
// Helpers shared by the files that draw the card art: common colours, colour arithmetic and the internal
// drawing steps that DrawCardArt puts together.
#include "platform/Types.h"
#include "platform/render/Image.h"

namespace art {

inline constexpr float kPi = 3.14159265358979f;

inline constexpr plat::Color kWhite{1, 1, 1, 1};
inline constexpr plat::Color kDarkGold{0.72f, 0.50f, 0.08f, 1};

constexpr plat::Color WithAlpha(plat::Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline plat::Color Mix(plat::Color a, plat::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rank letters by rank, ace first: for the corner indices and the court pictures.
extern const char* const kRankText[13];

// False, with a warning naming `what`, when w x h cannot be drawn (not positive, or beyond 16384).
bool UsableSize(int w, int h, const char* what);

// FaceArt.cpp: the white card every face and back starts from, and a whole face drawn over a copy of it.
plat::Image BlankFace(int w, int h);
plat::Image DrawFace(const plat::Image& blank, int value);

// BackArt.cpp: back number `index` (0 .. kBackCount - 1) drawn over a copy of the blank card.
plat::Image DrawBack(const plat::Image& blank, int index);

// PileArt.cpp: the empty stock, the frame of an empty pile, and the hint glow (w x h, around a card of
// cardW x cardH centred in it).
plat::Image DrawEmptyStock(int w, int h);
plat::Image DrawSlotFrame(int w, int h);
plat::Image DrawHintBorder(int cardW, int cardH, int w, int h);

}  // namespace art
