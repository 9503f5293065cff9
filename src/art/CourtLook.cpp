// What makes each of the twelve court figures its own: colours of its suit, hair, the pattern of its robe,
// what it holds and how.
#include <algorithm>

#include "art/CourtParts.h"

namespace art {

using plat::Color;

namespace {

struct SuitColours {
    Color robe, trim, accent;
    Pattern pattern;
};

// Hearts and diamonds wear the red and the blue each way round; clubs green, spades the darkest robe.
constexpr SuitColours kSuitColours[4] = {
    {kCourtRed, kCourtBlue, kCourtGold, Pattern::Lozenge},
    {kCourtBlue, kCourtRed, kCourtGold, Pattern::Stripes},
    {{0.07f, 0.42f, 0.24f, 1}, kCourtRed, kCourtGold, Pattern::Quatrefoil},
    {{0.13f, 0.13f, 0.25f, 1}, kCourtRed, kCourtGold, Pattern::Checks},
};

struct Figure {
    Attribute attribute;
    Keepsake keepsake;
    bool heldLeft;
    float turn;
    int headwear;
    Color hair;
};

// By rank (jack, queen, king) and suit.
constexpr Figure kFigures[3][4] = {
    {
        {Attribute::Torch, Keepsake::None, false, -1, 0, {0.55f, 0.32f, 0.14f, 1}},
        {Attribute::Halberd, Keepsake::None, false, 1, 1, {0.93f, 0.76f, 0.36f, 1}},
        {Attribute::Arrow, Keepsake::None, true, 1, 0, {0.80f, 0.38f, 0.12f, 1}},
        {Attribute::Pennant, Keepsake::None, false, -1, 1, {0.16f, 0.12f, 0.10f, 1}},
    },
    {
        {Attribute::Rose, Keepsake::None, false, -1, 0, {0.93f, 0.68f, 0.22f, 1}},
        {Attribute::Fan, Keepsake::None, false, 1, 1, {0.68f, 0.28f, 0.10f, 1}},
        {Attribute::Tulip, Keepsake::Book, true, 1, 0, {0.36f, 0.21f, 0.10f, 1}},
        {Attribute::OrbSceptre, Keepsake::None, false, -1, 1, {0.13f, 0.11f, 0.11f, 1}},
    },
    {
        {Attribute::Sword, Keepsake::None, false, -1, 0, {0.95f, 0.93f, 0.87f, 1}},
        {Attribute::Axe, Keepsake::Scroll, false, 1, 1, {0.50f, 0.30f, 0.14f, 1}},
        {Attribute::Orb, Keepsake::None, false, -1, 1, {0.70f, 0.70f, 0.73f, 1}},
        {Attribute::Sceptre, Keepsake::Globe, true, 1, 0, {0.24f, 0.17f, 0.12f, 1}},
    },
};

}  // namespace

CourtLook LookFor(int rank, int suit) {
    rank = std::clamp(rank, 10, 12);
    suit = std::clamp(suit, 0, 3);
    const SuitColours& s = kSuitColours[suit];
    const Figure& f = kFigures[rank - 10][suit];
    CourtLook k;
    k.rank = rank;
    k.suit = suit;
    k.robe = s.robe;
    k.trim = s.trim;
    k.accent = s.accent;
    k.hair = f.hair;
    k.pattern = s.pattern;
    k.attribute = f.attribute;
    k.keepsake = f.keepsake;
    k.heldLeft = f.heldLeft;
    k.turn = f.turn;
    k.headwear = f.headwear;
    // A slim attribute on the left leaves the head room by moving it a little to the right; the top left
    // of the panel is cut away for the corner index.
    k.headX = f.heldLeft ? 0.045f : 0.0f;
    k.handX = f.heldLeft ? -0.112f : 0.262f;
    k.handY = f.heldLeft ? -0.135f : -0.148f;
    k.restX = k.headX + (f.heldLeft ? 0.095f : -0.095f);
    k.restY = -0.095f;
    return k;
}

void CourtInk(plat::Canvas& c, Color fill, float lw) {
    c.FillAndStroke(fill, kCourtLine, lw);
}

}  // namespace art
