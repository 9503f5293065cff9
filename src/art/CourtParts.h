#pragma once
// The pieces a court figure is put together from, and the look that makes each of the twelve its own.
// Every piece draws in units of the card width around the card centre, y down, in the upper end of the
// picture (the lower end is the same drawing turned).
#include "platform/Types.h"
#include "platform/render/Canvas.h"

namespace art {

inline constexpr plat::Color kCourtRed{0.78f, 0.09f, 0.12f, 1};
inline constexpr plat::Color kCourtBlue{0.11f, 0.25f, 0.62f, 1};
inline constexpr plat::Color kCourtGold{0.97f, 0.76f, 0.16f, 1};
inline constexpr plat::Color kCourtSkin{0.99f, 0.85f, 0.72f, 1};
inline constexpr plat::Color kCourtLine{0.08f, 0.07f, 0.10f, 1};

enum class Attribute {
    Sword,
    Axe,
    Orb,
    Sceptre,
    Rose,
    Fan,
    Tulip,
    OrbSceptre,
    Torch,
    Halberd,
    Arrow,
    Pennant
};
enum class Pattern { Lozenge, Stripes, Quatrefoil, Checks };
// A small thing some figures hold in the hand laid on the chest.
enum class Keepsake { None, Scroll, Globe, Book };

struct CourtLook {
    int rank = 12;  // 10 jack, 11 queen, 12 king
    int suit = 0;
    plat::Color robe, trim, accent, hair;
    Pattern pattern = Pattern::Lozenge;
    Attribute attribute = Attribute::Sword;
    Keepsake keepsake = Keepsake::None;
    bool heldLeft = false;       // the attribute rises on the left of the picture (a slim one only)
    float turn = 0;              // the face looks this way: -1 to the left, 1 to the right
    int headwear = 0;            // a variant of the crown or hat of the rank
    float headX = 0;             // centre of the head and body
    float handX = 0, handY = 0;  // the fist that holds the attribute
    float restX = 0, restY = 0;  // the other hand, laid on the chest
    float cardPx = 135;          // card width in pixels: fine detail is toned down on small cards
};

CourtLook LookFor(int rank, int suit);

// Fill then outline in the dark line colour, the flat-colour look of printed court cards.
void CourtInk(plat::Canvas& c, plat::Color fill, float lw);

// CourtBody.cpp: the robe with its pattern, collar and front, the sleeves and the two hands.
void Body(plat::Canvas& c, const CourtLook& k, float lw);
void Arms(plat::Canvas& c, const CourtLook& k, float lw);
void Hands(plat::Canvas& c, const CourtLook& k, float lw);
// CourtHead.cpp: hair, face, beard and the crown, veil or hat.
void Head(plat::Canvas& c, const CourtLook& k, float lw);
// CourtAttributes.cpp: what the figure holds, and the keepsake in its other hand.
void DrawAttribute(plat::Canvas& c, const CourtLook& k, float lw);
void DrawKeepsake(plat::Canvas& c, const CourtLook& k, float lw);

}  // namespace art
