// Draws a court figure's body: the patterned robe, the front and collar of its rank, the sleeves and hands.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "art/ArtInternal.h"
#include "art/CourtParts.h"
#include "art/Pips.h"

namespace art {

using plat::Canvas;
using plat::Color;

namespace {

void RobePath(Canvas& c, float bx) {
    c.NewPath();
    c.MoveTo(-0.46f, 0.25f);
    c.LineTo(-0.46f, -0.17f);
    c.CurveTo(-0.38f, -0.215f, bx - 0.22f, -0.24f, bx - 0.07f, -0.25f);
    c.LineTo(bx + 0.07f, -0.25f);
    c.CurveTo(bx + 0.22f, -0.24f, 0.38f, -0.215f, 0.46f, -0.17f);
    c.LineTo(0.46f, 0.25f);
    c.ClosePath();
}

void Polygon(Canvas& c, std::initializer_list<float> xy) {
    const float* p = xy.begin();
    c.NewPath();
    c.MoveTo(p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) c.LineTo(p[i], p[i + 1]);
    c.ClosePath();
}

// The suit's woven pattern over the robe, from the shoulders to just past the divider's lowest point; the
// caller clips it to the robe.
void RobePattern(Canvas& c, const CourtLook& k, float lw) {
    // On a small card the weave would only read as noise: it is printed fainter there.
    const float strength = std::clamp((k.cardPx - 40) / 80, 0.45f, 1.f);
    const Color light = Mix(k.robe, k.accent, 0.6f * strength);
    const Color dark = Mix(k.robe, kCourtLine, 0.35f * strength);
    c.NewPath();
    switch (k.pattern) {
        case Pattern::Lozenge:
            for (float d = -0.75f; d < 0.2f; d += 0.075f) {
                c.MoveTo(-0.46f, d);
                c.LineTo(0.46f, d + 0.46f);
                c.MoveTo(-0.46f, d + 0.46f);
                c.LineTo(0.46f, d);
            }
            c.SetColor(WithAlpha(light, 0.75f));
            c.Stroke(lw * 1.1f);
            c.NewPath();
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 13; ++col)
                    c.Circle(-0.45f + col * 0.075f, -0.28f + row * 0.075f + (col % 2) * 0.0375f, 0.009f);
            c.FillWith(light);
            break;
        case Pattern::Stripes:
            for (float x = -0.46f; x < 0.46f; x += 0.07f) c.Rectangle(x, -0.26f, 0.028f, 0.38f);
            c.FillWith(dark);
            c.NewPath();
            for (float x = -0.46f + 0.049f; x < 0.46f; x += 0.07f) {
                c.MoveTo(x, -0.26f);
                c.LineTo(x, 0.12f);
            }
            c.SetColor(light);
            c.Stroke(lw * 1.2f);
            break;
        case Pattern::Quatrefoil:
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 11; ++col) {
                    const float x = -0.43f + col * 0.085f + (row % 2) * 0.0425f, y = -0.23f + row * 0.07f;
                    for (int i = 0; i < 4; ++i)
                        c.Circle(x + 0.014f * std::cos(i * kPi / 2), y + 0.014f * std::sin(i * kPi / 2),
                                 0.011f);
                }
            c.FillWith(light);
            break;
        case Pattern::Checks:
            for (int row = 0; row < 12; ++row)
                for (int col = 0; col < 20; ++col)
                    if ((row + col) % 2 == 0)
                        c.Rectangle(-0.5f + col * 0.05f, -0.3f + row * 0.05f, 0.05f, 0.05f);
            c.FillWith(Mix(k.robe, kWhite, 0.18f * strength));
            c.NewPath();
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 18; ++col)
                    if ((row + col) % 2) c.Circle(-0.425f + col * 0.05f, -0.225f + row * 0.05f, 0.007f);
            c.FillWith(Mix(k.robe, k.accent, strength));
            break;
    }
}

// Gold braid along a line: dark edges round a gold core.
void Braid(Canvas& c, std::initializer_list<float> xy, float width, float lw) {
    const float* p = xy.begin();
    c.NewPath();
    c.MoveTo(p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) c.LineTo(p[i], p[i + 1]);
    c.SetColor(kCourtLine);
    c.StrokePreserve(width + 2 * lw);
    c.SetColor(kCourtGold);
    c.Stroke(width);
}

void SmallPip(Canvas& c, int suit, float x, float y, float h, Color fill, float lw) {
    c.Save();
    c.Translate(x, y);
    c.Scale(h, h);
    c.NewPath();
    SuitPath(c, suit);
    c.Restore();
    CourtInk(c, fill, lw * 0.7f);
}

void KingFront(Canvas& c, const CourtLook& k, float lw) {
    const float bx = k.headX;
    Polygon(c, {bx - 0.06f, -0.25f, bx + 0.06f, -0.25f, bx + 0.115f, 0.25f, bx - 0.115f, 0.25f});
    CourtInk(c, k.trim, lw);
    Braid(c, {bx - 0.06f, -0.25f, bx - 0.115f, 0.25f}, lw * 2.4f, lw * 0.7f);
    Braid(c, {bx + 0.06f, -0.25f, bx + 0.115f, 0.25f}, lw * 2.4f, lw * 0.7f);
    for (float y : {-0.16f, -0.085f, -0.01f}) SmallPip(c, k.suit, bx, y, 0.05f, k.accent, lw);
    // Ermine cape over the shoulders, white with black tails.
    c.NewPath();
    c.MoveTo(-0.40f, -0.17f);
    c.CurveTo(-0.30f, -0.225f, bx - 0.16f, -0.255f, bx - 0.075f, -0.26f);
    c.LineTo(bx + 0.075f, -0.26f);
    c.CurveTo(bx + 0.16f, -0.255f, 0.30f, -0.225f, 0.40f, -0.17f);
    c.LineTo(0.40f, -0.125f);
    c.CurveTo(0.30f, -0.16f, bx + 0.14f, -0.20f, bx + 0.06f, -0.205f);
    c.LineTo(bx - 0.06f, -0.205f);
    c.CurveTo(bx - 0.14f, -0.20f, -0.30f, -0.16f, -0.40f, -0.125f);
    c.ClosePath();
    CourtInk(c, kWhite, lw);
    c.SetColor(kCourtLine);
    for (float x : {-0.33f, -0.22f, -0.12f, 0.12f, 0.22f, 0.33f}) {
        const float fx = x + bx * (std::fabs(x) < 0.2f ? 1.f : 0.5f);
        const float y = -0.205f + std::fabs(x) * 0.1f - 0.012f;
        c.NewPath();
        c.MoveTo(fx, y - 0.016f);
        c.LineTo(fx + 0.008f, y + 0.006f);
        c.LineTo(fx - 0.008f, y + 0.006f);
        c.ClosePath();
        c.Fill();
    }
}

void QueenFront(Canvas& c, const CourtLook& k, float lw) {
    const float bx = k.headX;
    // Bodice laced with gold across the front.
    Polygon(c, {bx - 0.085f, -0.235f, bx + 0.085f, -0.235f, bx + 0.10f, 0.25f, bx - 0.10f, 0.25f});
    CourtInk(c, k.trim, lw);
    // A jewelled stomacher: gold lozenges down the front, each set with a pearl.
    c.NewPath();
    for (int i = 0; i < 4; ++i) {
        const float y = -0.16f + i * 0.055f;
        c.MoveTo(bx, y - 0.024f);
        c.LineTo(bx + 0.034f, y);
        c.LineTo(bx, y + 0.024f);
        c.LineTo(bx - 0.034f, y);
        c.ClosePath();
    }
    CourtInk(c, k.accent, lw * 0.8f);
    c.NewPath();
    for (int i = 0; i < 4; ++i) c.Circle(bx, -0.16f + i * 0.055f, 0.008f);
    CourtInk(c, kWhite, lw * 0.5f);
    Braid(c, {bx - 0.085f, -0.235f, bx - 0.10f, 0.25f}, lw * 2.2f, lw * 0.7f);
    Braid(c, {bx + 0.085f, -0.235f, bx + 0.10f, 0.25f}, lw * 2.2f, lw * 0.7f);
    // Square neckline with a necklace of pearls and a pendant of the suit.
    Polygon(c, {bx - 0.075f, -0.255f, bx + 0.075f, -0.255f, bx + 0.07f, -0.195f, bx - 0.07f, -0.195f});
    CourtInk(c, kCourtSkin, lw);
    c.NewPath();
    c.MoveTo(bx - 0.075f, -0.195f);
    c.LineTo(bx + 0.075f, -0.195f);
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 3.2f);
    c.SetColor(k.accent);
    c.Stroke(lw * 1.8f);
    for (int i = 0; i < 7; ++i) {
        const float t = (i - 3) / 3.f;
        c.NewPath();
        c.Circle(bx + t * 0.05f, -0.245f + 0.025f * (1 - t * t), 0.0085f);
        CourtInk(c, kWhite, lw * 0.6f);
    }
    SmallPip(c, k.suit, bx, -0.205f, 0.035f, k.trim, lw);
}

void JackFront(Canvas& c, const CourtLook& k, float lw) {
    const float bx = k.headX;
    // Doublet opening with gold buttons, a belt with a buckle, and a plain white collar.
    Polygon(c, {bx - 0.05f, -0.25f, bx + 0.05f, -0.25f, bx + 0.06f, 0.25f, bx - 0.06f, 0.25f});
    CourtInk(c, k.trim, lw);
    for (float y : {-0.19f, -0.135f, -0.08f}) {
        c.NewPath();
        c.Circle(bx, y, 0.012f);
        CourtInk(c, k.accent, lw * 0.6f);
    }
    const float by = -0.045f;
    Polygon(c, {-0.46f, by - 0.02f, 0.46f, by - 0.02f, 0.46f, by + 0.02f, -0.46f, by + 0.02f});
    CourtInk(c, {0.36f, 0.20f, 0.10f, 1}, lw);
    c.NewPath();
    c.Rectangle(bx - 0.03f, by - 0.026f, 0.06f, 0.052f);
    CourtInk(c, k.accent, lw);
    c.NewPath();
    c.Rectangle(bx - 0.014f, by - 0.012f, 0.028f, 0.024f);
    CourtInk(c, k.robe, lw * 0.6f);
    for (int side = -1; side <= 1; side += 2) {
        Polygon(c, {bx, -0.25f, bx + side * 0.10f, -0.255f, bx + side * 0.085f, -0.195f});
        CourtInk(c, kWhite, lw);
    }
}

// A sleeve from the shoulder through the elbow to the wrist, drawn as a thick outlined stroke with a cuff.
void Sleeve(Canvas& c, float sx, float sy, float ex, float ey, float wx, float wy, Color cloth, Color cuff,
            float lw) {
    const float width = 0.074f;
    auto path = [&] {
        c.NewPath();
        c.MoveTo(sx, sy);
        c.CurveTo(ex, ey, ex, ey, wx, wy);
    };
    c.Save();
    c.SetLineCap(plat::LineCap::Round);
    c.SetLineJoin(plat::LineJoin::Round);
    path();
    c.SetColor(kCourtLine);
    c.Stroke(width + 2 * lw);
    path();
    c.SetColor(cloth);
    c.Stroke(width);
    // A sheen down the middle gives the cloth some roundness.
    path();
    c.SetColor(WithAlpha(Mix(cloth, kWhite, 0.35f), 0.7f));
    c.Stroke(width * 0.28f);
    // Cuff: the last stretch before the wrist.
    const float dx = wx - ex, dy = wy - ey, len = std::hypot(dx, dy);
    const float ux = len > 0 ? dx / len : 0, uy = len > 0 ? dy / len : 1;
    c.NewPath();
    c.MoveTo(wx - ux * 0.035f, wy - uy * 0.035f);
    c.LineTo(wx, wy);
    c.SetLineCap(plat::LineCap::Butt);
    c.SetColor(kCourtLine);
    c.StrokePreserve(width + 2 * lw);
    c.SetColor(cuff);
    c.Stroke(width);
    c.Restore();
}

}  // namespace

void Body(Canvas& c, const CourtLook& k, float lw) {
    RobePath(c, k.headX);
    c.FillWith(k.robe);
    c.Save();
    RobePath(c, k.headX);
    c.Clip();
    RobePattern(c, k, lw);
    c.Restore();
    RobePath(c, k.headX);
    c.SetColor(kCourtLine);
    c.Stroke(lw);
    // Gold braid along the shoulders (the king's ermine covers them).
    const float bx = k.headX;
    c.NewPath();
    c.MoveTo(-0.46f, -0.17f);
    c.CurveTo(-0.38f, -0.215f, bx - 0.22f, -0.24f, bx - 0.07f, -0.25f);
    c.LineTo(bx + 0.07f, -0.25f);
    c.CurveTo(bx + 0.22f, -0.24f, 0.38f, -0.215f, 0.46f, -0.17f);
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 2.6f);
    c.SetColor(k.accent);
    c.Stroke(lw * 1.6f);
    if (k.rank == 12)
        KingFront(c, k, lw);
    else if (k.rank == 11)
        QueenFront(c, k, lw);
    else
        JackFront(c, k, lw);
}

void Arms(Canvas& c, const CourtLook& k, float lw) {
    const Color cloth = k.rank == 10 ? Mix(k.trim, kWhite, 0.1f) : Mix(k.robe, kWhite, 0.14f);
    const float side = k.heldLeft ? -1.f : 1.f;
    const float bx = k.headX;
    // The arm that holds the attribute: the elbow out at the panel's edge, the forearm raised.
    Sleeve(c, bx + side * 0.19f, -0.215f, bx + side * 0.33f, -0.09f, k.handX, k.handY + 0.04f, cloth,
           k.accent, lw);
    // The other hand laid on the chest.
    Sleeve(c, bx - side * 0.19f, -0.215f, bx - side * 0.27f, -0.075f, k.restX - side * 0.035f,
           k.restY + 0.01f, cloth, k.accent, lw);
}

void Hands(Canvas& c, const CourtLook& k, float lw) {
    // The fist round the attribute's shaft, knuckles towards the viewer.
    c.NewPath();
    c.RoundedRect(k.handX - 0.036f, k.handY - 0.028f, 0.072f, 0.058f, 0.022f);
    CourtInk(c, kCourtSkin, lw);
    c.NewPath();
    for (int i = 1; i <= 2; ++i) {
        c.MoveTo(k.handX - 0.028f, k.handY - 0.028f + i * 0.019f);
        c.LineTo(k.handX + 0.028f, k.handY - 0.028f + i * 0.019f);
    }
    c.SetColor(WithAlpha(kCourtLine, 0.6f));
    c.Stroke(lw * 0.6f);
    // The resting hand, fingers spread on the chest.
    c.NewPath();
    c.Ellipse(k.restX, k.restY, 0.034f, 0.027f);
    CourtInk(c, kCourtSkin, lw);
    c.NewPath();
    for (int i = -1; i <= 1; ++i) {
        c.MoveTo(k.restX + i * 0.014f, k.restY - 0.005f);
        c.LineTo(k.restX + i * 0.016f, k.restY + 0.022f);
    }
    c.SetColor(WithAlpha(kCourtLine, 0.6f));
    c.Stroke(lw * 0.6f);
}

}  // namespace art
