// Draws the suit pips: heart, diamond, club and spade outlines and the pip placed on a card.
#include "art/Pips.h"

#include "art/ArtInternal.h"

namespace art {

using plat::Canvas;
using plat::Color;

namespace {

// Inks of the red and black suits.
constexpr Color kRed{0.80f, 0.06f, 0.13f, 1};
constexpr Color kBlack{0.07f, 0.07f, 0.09f, 1};

bool IsRed(int suit) {
    return suit < 2;
}

// Each pip is built in a unit box (height 1, centred on the origin, y down).
void HeartPath(Canvas& c) {
    c.MoveTo(0, 0.47f);
    c.CurveTo(-0.10f, 0.33f, -0.50f, 0.10f, -0.50f, -0.17f);
    c.CurveTo(-0.50f, -0.37f, -0.36f, -0.49f, -0.23f, -0.49f);
    c.CurveTo(-0.11f, -0.49f, -0.03f, -0.41f, 0, -0.29f);
    c.CurveTo(0.03f, -0.41f, 0.11f, -0.49f, 0.23f, -0.49f);
    c.CurveTo(0.36f, -0.49f, 0.50f, -0.37f, 0.50f, -0.17f);
    c.CurveTo(0.50f, 0.10f, 0.10f, 0.33f, 0, 0.47f);
    c.ClosePath();
}

void DiamondPath(Canvas& c) {
    c.MoveTo(0, -0.5f);
    c.CurveTo(0.11f, -0.31f, 0.24f, -0.15f, 0.39f, 0);
    c.CurveTo(0.24f, 0.15f, 0.11f, 0.31f, 0, 0.5f);
    c.CurveTo(-0.11f, 0.31f, -0.24f, 0.15f, -0.39f, 0);
    c.CurveTo(-0.24f, -0.15f, -0.11f, -0.31f, 0, -0.5f);
    c.ClosePath();
}

void SpadePath(Canvas& c) {
    c.MoveTo(0, -0.5f);
    c.CurveTo(0.10f, -0.33f, 0.50f, -0.12f, 0.50f, 0.11f);
    c.CurveTo(0.50f, 0.28f, 0.37f, 0.37f, 0.25f, 0.37f);
    c.CurveTo(0.15f, 0.37f, 0.07f, 0.32f, 0.035f, 0.24f);
    c.CurveTo(0.05f, 0.36f, 0.12f, 0.45f, 0.22f, 0.5f);
    c.LineTo(-0.22f, 0.5f);
    c.CurveTo(-0.12f, 0.45f, -0.05f, 0.36f, -0.035f, 0.24f);
    c.CurveTo(-0.07f, 0.32f, -0.15f, 0.37f, -0.25f, 0.37f);
    c.CurveTo(-0.37f, 0.37f, -0.50f, 0.28f, -0.50f, 0.11f);
    c.CurveTo(-0.50f, -0.12f, -0.10f, -0.33f, 0, -0.5f);
    c.ClosePath();
}

void ClubPath(Canvas& c) {
    // Three lobes and a flared stem, all wound the same way so they fill as one shape.
    c.Circle(0, -0.25f, 0.235f);
    c.Circle(-0.255f, 0.1f, 0.235f);
    c.Circle(0.255f, 0.1f, 0.235f);
    c.Circle(0, 0.02f, 0.12f);
    c.MoveTo(-0.045f, 0.08f);
    c.LineTo(0.045f, 0.08f);
    c.CurveTo(0.05f, 0.3f, 0.11f, 0.44f, 0.22f, 0.5f);
    c.LineTo(-0.22f, 0.5f);
    c.CurveTo(-0.11f, 0.44f, -0.05f, 0.3f, -0.045f, 0.08f);
    c.ClosePath();
}

}  // namespace

void SuitPath(Canvas& c, int suit) {
    switch (suit) {
        case 0:
            HeartPath(c);
            break;
        case 1:
            DiamondPath(c);
            break;
        case 2:
            ClubPath(c);
            break;
        default:
            SpadePath(c);
            break;
    }
}

void Pip(Canvas& c, int suit, float cx, float cy, float h, bool flip, Color color) {
    c.Save();
    c.Translate(cx, cy);
    if (flip) c.Rotate(kPi);
    c.Scale(h, h);
    c.NewPath();
    SuitPath(c, suit);
    c.FillWith(color);
    c.Restore();
}

Color SuitColor(int suit) {
    return IsRed(suit) ? kRed : kBlack;
}

}  // namespace art
