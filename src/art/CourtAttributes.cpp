// Draws what a court figure holds in its fist: twelve attributes, one for each figure.
#include <cmath>

#include "art/ArtInternal.h"
#include "art/CourtParts.h"
#include "art/Pips.h"

namespace art {

using plat::Canvas;
using plat::Color;

namespace {

// Blue-grey, dark enough to stand out from the pale panel.
constexpr Color kSteel{0.66f, 0.71f, 0.80f, 1};
constexpr Color kWood{0.55f, 0.34f, 0.16f, 1};
constexpr Color kLeaf{0.16f, 0.52f, 0.22f, 1};

// Lengths here are in card widths from the card's centre, with y growing downwards, so -0.54 lies
// near the top of the picture. For the long attributes the top is a fixed number and the bottom
// hangs on k.handY: moving the hand changes the shaft's length and leaves the head at its height.
void Shaft(Canvas& c, float x, float top, float bottom, float halfW, Color col, float lw) {
    c.NewPath();
    c.Rectangle(x - halfW, top, 2 * halfW, bottom - top);
    CourtInk(c, col, lw);
}

// Built around the hand: the guard lies 0.045 above it and the pommel 0.055 below, so the grip
// between them runs through the fist, which CourtHalf draws afterwards. The tip at -0.592 stays
// just under the frame's upper line at -0.602.
void Sword(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX, guard = k.handY - 0.045f;
    c.NewPath();
    c.MoveTo(x - 0.018f, guard);
    c.LineTo(x - 0.018f, -0.54f);
    c.LineTo(x, -0.592f);
    c.LineTo(x + 0.018f, -0.54f);
    c.LineTo(x + 0.018f, guard);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    c.NewPath();
    c.MoveTo(x, guard - 0.01f);
    c.LineTo(x, -0.55f);
    c.SetColor(WithAlpha(kCourtLine, 0.45f));
    c.Stroke(lw * 0.8f);
    c.NewPath();
    c.RoundedRect(x - 0.068f, guard - 0.013f, 0.136f, 0.026f, 0.01f);
    CourtInk(c, k.accent, lw);
    Shaft(c, x, guard + 0.013f, k.handY + 0.045f, 0.013f, {0.42f, 0.20f, 0.10f, 1}, lw);
    c.NewPath();
    c.Circle(x, k.handY + 0.055f, 0.018f);
    CourtInk(c, k.accent, lw);
}

void Axe(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX - 0.02f;  // the haft sits a little inward so the blade fits the panel
    Shaft(c, x, -0.56f, k.handY + 0.11f, 0.012f, kWood, lw);
    // A broad bearded blade: straight inner edge on the haft, a curved cutting edge outward.
    c.NewPath();
    // The inner edge starts at x + 0.012, the haft's half width, so blade and haft meet without a
    // gap.
    c.MoveTo(x + 0.012f, -0.54f);
    c.LineTo(x + 0.06f, -0.555f);
    c.CurveTo(x + 0.135f, -0.53f, x + 0.145f, -0.42f, x + 0.09f, -0.375f);
    c.CurveTo(x + 0.07f, -0.40f, x + 0.04f, -0.425f, x + 0.012f, -0.43f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    c.NewPath();
    c.MoveTo(x + 0.07f, -0.54f);
    c.CurveTo(x + 0.125f, -0.515f, x + 0.13f, -0.43f, x + 0.09f, -0.395f);
    c.SetColor(WithAlpha(kCourtLine, 0.4f));
    c.Stroke(lw * 0.8f);
    c.NewPath();
    c.Circle(x + 0.045f, -0.49f, 0.012f);
    CourtInk(c, k.accent, lw * 0.6f);
    // Back spike and a point on top.
    c.NewPath();
    c.MoveTo(x - 0.012f, -0.51f);
    c.LineTo(x - 0.055f, -0.49f);
    c.LineTo(x - 0.012f, -0.47f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    c.NewPath();
    c.MoveTo(x - 0.012f, -0.56f);
    c.LineTo(x, -0.598f);
    c.LineTo(x + 0.012f, -0.56f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    // Drawn last: the sleeve from -0.545 to -0.425 covers the seams where the blade (-0.54 to
    // -0.43) and the spike (-0.51 to -0.47) meet the haft.
    c.NewPath();
    c.Rectangle(x - 0.018f, -0.545f, 0.036f, 0.12f);
    CourtInk(c, k.accent, lw * 0.8f);
}

// Placed above the hand's point rather than running through it: with the centre 0.085 above the
// hand and r = 0.064, the lowest point is still 0.021 above k.handY.
void Orb(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX, y = k.handY - 0.085f, r = 0.064f;
    c.NewPath();
    c.Circle(x, y, r);
    // The gradient's inner circle is shifted up and left by 0.4 r, which puts the highlight there
    // and makes the ball look round.
    c.SetRadialGradient(x - r * 0.4f, y - r * 0.4f, 0, x, y, r,
                        {{0, Mix(k.accent, kWhite, 0.6f)}, {1, Mix(k.accent, kCourtLine, 0.15f)}});
    c.FillPreserve();
    c.SetColor(kCourtLine);
    c.Stroke(lw);
    c.NewPath();
    c.MoveTo(x - r, y);
    c.LineTo(x + r, y);
    c.MoveTo(x, y - r);
    c.LineTo(x, y + r);
    // The same path is stroked twice, wide and dark, then narrower in colour: (3.2 - 1.8) / 2
    // leaves a dark edge of 0.7 lw on either side. In the other order the dark line would hide the
    // band.
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 3.2f);
    c.SetColor(k.trim);
    c.Stroke(lw * 1.8f);
    c.NewPath();
    c.Circle(x, y, 0.013f);
    CourtInk(c, k.robe, lw * 0.6f);
    c.NewPath();
    c.MoveTo(x, y - r);
    c.LineTo(x, y - r - 0.05f);
    c.MoveTo(x - 0.018f, y - r - 0.032f);
    c.LineTo(x + 0.018f, y - r - 0.032f);
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 3.4f);
    c.SetColor(k.accent);
    c.Stroke(lw * 1.8f);
}

void FleurDeLis(Canvas& c, float x, float y, Color col, float lw) {
    // Three petals over a band: the middle one upright, the side ones curling out.
    c.NewPath();
    c.MoveTo(x, y - 0.05f);
    c.CurveTo(x + 0.018f, y - 0.03f, x + 0.014f, y - 0.01f, x, y + 0.005f);
    c.CurveTo(x - 0.014f, y - 0.01f, x - 0.018f, y - 0.03f, x, y - 0.05f);
    c.ClosePath();
    // side is -1 or 1 and multiplies the x offsets, so one set of numbers gives both petals as
    // mirror images.
    for (int side = -1; side <= 1; side += 2) {
        c.MoveTo(x, y);
        c.CurveTo(x + side * 0.02f, y - 0.03f, x + side * 0.045f, y - 0.03f, x + side * 0.04f, y - 0.005f);
        c.CurveTo(x + side * 0.032f, y - 0.016f, x + side * 0.018f, y - 0.008f, x, y + 0.008f);
        c.ClosePath();
    }
    CourtInk(c, col, lw * 0.8f);
    c.NewPath();
    c.RoundedRect(x - 0.022f, y + 0.002f, 0.044f, 0.014f, 0.004f);
    CourtInk(c, col, lw * 0.8f);
}

void Sceptre(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX;
    Shaft(c, x, -0.54f, k.handY + 0.15f, 0.011f, k.accent, lw);
    // The first two knobs are fixed and the third follows the hand, below the fist. All three must
    // be float, or the loop's initializer list has no single type and does not compile.
    for (float y : {-0.47f, -0.38f, k.handY + 0.08f}) {
        c.NewPath();
        c.Ellipse(x, y, 0.02f, 0.011f);
        CourtInk(c, k.accent, lw * 0.8f);
    }
    // The flower's band spans -0.553 to -0.539 and so covers the shaft's top end at -0.54.
    FleurDeLis(c, x, -0.555f, k.accent, lw);
}

// Draws both flowers: stem and leaves are shared, and top, where the stem ends, is the point the
// blossom is built on. The tulip branch returns early, so what follows it is for the rose alone.
void Rose(Canvas& c, const CourtLook& k, float lw, bool tulip) {
    const float x = k.handX, top = tulip ? -0.44f : -0.45f;
    c.NewPath();
    c.MoveTo(x, k.handY + 0.03f);
    // Control points on opposite sides bend the stem into a shallow S.
    c.CurveTo(x + 0.015f, -0.25f, x - 0.015f, -0.35f, x, top);
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 3.6f);
    c.SetColor(kLeaf);
    c.Stroke(lw * 2.0f);
    for (int side = -1; side <= 1; side += 2) {
        const float ly = side < 0 ? -0.33f : -0.27f;
        c.Save();
        c.Translate(x + side * 0.028f, ly);
        // The sign turns each leaf so that its outer end points up. The path keeps the coordinates
        // of this turned space, so the canvas can be restored before the leaf is inked.
        c.Rotate(side * -0.5f);
        c.NewPath();
        c.Ellipse(0, 0, 0.03f, 0.012f);
        c.Restore();
        CourtInk(c, Mix(kLeaf, kWhite, 0.15f), lw * 0.7f);
    }
    if (tulip) {
        // A cup of three pointed petals.
        c.NewPath();
        c.MoveTo(x - 0.032f, top - 0.055f);
        c.LineTo(x - 0.012f, top - 0.035f);
        c.LineTo(x, top - 0.065f);
        c.LineTo(x + 0.012f, top - 0.035f);
        c.LineTo(x + 0.032f, top - 0.055f);
        c.CurveTo(x + 0.036f, top - 0.015f, x + 0.02f, top + 0.005f, x, top + 0.005f);
        c.CurveTo(x - 0.02f, top + 0.005f, x - 0.036f, top - 0.015f, x - 0.032f, top - 0.055f);
        c.ClosePath();
        CourtInk(c, {0.90f, 0.30f, 0.45f, 1}, lw);
        c.NewPath();
        c.MoveTo(x, top - 0.035f);
        c.LineTo(x, top);
        c.SetColor(WithAlpha(kCourtLine, 0.5f));
        c.Stroke(lw * 0.7f);
        return;
    }
    // Rose: a ring of petals round a curled heart.
    c.NewPath();
    for (int i = 0; i < 5; ++i) {
        // Five circles 72 degrees apart, the first straight up. Each centre is as far from the
        // middle as its own radius, 0.024, so the petals all pass through the middle and leave no
        // hole.
        const float a = i * 2 * kPi / 5 - kPi / 2;
        c.Circle(x + 0.024f * std::cos(a), top + 0.024f * std::sin(a), 0.024f);
    }
    CourtInk(c, kCourtRed, lw * 0.8f);
    c.NewPath();
    c.Circle(x, top, 0.026f);
    CourtInk(c, Mix(kCourtRed, kWhite, 0.15f), lw * 0.7f);
    c.NewPath();
    // Starting at 0.3 and stopping 0.6 before the full turn leaves a gap of 0.9 radians, which
    // makes the ring read as a curl.
    c.Arc(x, top, 0.014f, 0.3f, 2 * kPi - 0.6f);
    c.SetColor(Mix(kCourtRed, kCourtLine, 0.5f));
    c.Stroke(lw * 0.9f);
}

void Fan(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX, y = k.handY - 0.015f, r = 0.165f;
    // Negative angles lie above the pivot. The fan opens from -133 to -14 degrees, leaning to the
    // right, and each of the 8 folds takes about 15 degrees.
    const float a0 = -kPi * 0.74f, a1 = -kPi * 0.08f;
    const int folds = 8;
    for (int i = 0; i < folds; ++i) {
        // Multiplying before dividing keeps this in floats; i / folds on its own would be integer
        // division and give 0. The end of one fold is computed just as the start of the next, so
        // no slit opens between them.
        const float s = a0 + (a1 - a0) * i / folds, e = a0 + (a1 - a0) * (i + 1) / folds;
        c.NewPath();
        c.MoveTo(x, y);
        c.Arc(x, y, r, s, e);
        c.ClosePath();
        CourtInk(c, i % 2 ? Mix(k.trim, kWhite, 0.1f) : kWhite, lw * 0.8f);
    }
    // Gold edge and a band of the robe's colour across the folds.
    c.NewPath();
    c.Arc(x, y, r - 0.012f, a0, a1);
    c.SetColor(k.accent);
    c.Stroke(lw * 2.2f);
    c.NewPath();
    c.Arc(x, y, r * 0.6f, a0, a1);
    c.SetColor(k.robe);
    c.Stroke(lw * 2.6f);
    c.NewPath();
    c.Circle(x, y, 0.016f);
    CourtInk(c, k.accent, lw * 0.8f);
}

void OrbSceptre(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX;
    Shaft(c, x, -0.53f, k.handY + 0.13f, 0.009f, k.accent, lw);
    for (float y : {-0.44f, k.handY + 0.07f}) {
        c.NewPath();
        c.Circle(x, y, 0.014f);
        CourtInk(c, kWhite, lw * 0.7f);
    }
    c.NewPath();
    // The ball reaches down to -0.524 and so covers the shaft's end at -0.53; its top at -0.576 is
    // where the cross starts.
    c.Circle(x, -0.55f, 0.026f);
    CourtInk(c, k.accent, lw);
    c.NewPath();
    c.Circle(x, -0.55f, 0.011f);
    CourtInk(c, k.trim, lw * 0.6f);
    c.NewPath();
    c.MoveTo(x, -0.576f);
    c.LineTo(x, -0.60f);
    c.MoveTo(x - 0.01f, -0.589f);
    c.LineTo(x + 0.01f, -0.589f);
    c.SetColor(kCourtLine);
    c.Stroke(lw * 1.5f);
}

void Torch(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX;
    c.NewPath();
    c.MoveTo(x - 0.02f, -0.40f);
    c.LineTo(x + 0.02f, -0.40f);
    c.LineTo(x + 0.012f, k.handY + 0.09f);
    c.LineTo(x - 0.012f, k.handY + 0.09f);
    c.ClosePath();
    CourtInk(c, kWood, lw);
    c.NewPath();
    c.RoundedRect(x - 0.03f, -0.42f, 0.06f, 0.03f, 0.008f);
    CourtInk(c, k.accent, lw);
    // Flame: an orange tongue round a yellow core.
    c.NewPath();
    c.MoveTo(x, -0.565f);
    c.CurveTo(x + 0.02f, -0.52f, x + 0.055f, -0.49f, x + 0.04f, -0.445f);
    // Control points at -0.42 pull the flame's base down three quarters of the way from -0.445, to
    // about -0.426, just clear of the collar's upper edge at -0.42.
    c.CurveTo(x + 0.03f, -0.42f, x - 0.03f, -0.42f, x - 0.04f, -0.445f);
    c.CurveTo(x - 0.05f, -0.48f, x - 0.02f, -0.50f, x, -0.565f);
    c.ClosePath();
    CourtInk(c, {0.96f, 0.45f, 0.08f, 1}, lw);
    c.NewPath();
    c.MoveTo(x + 0.002f, -0.515f);
    c.CurveTo(x + 0.025f, -0.48f, x + 0.02f, -0.44f, x, -0.437f);
    c.CurveTo(x - 0.02f, -0.44f, x - 0.022f, -0.47f, x + 0.002f, -0.515f);
    c.ClosePath();
    c.FillWith({1, 0.88f, 0.30f, 1});
}

void Halberd(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX;
    Shaft(c, x, -0.50f, k.handY + 0.12f, 0.01f, kWood, lw);
    c.NewPath();
    c.MoveTo(x, -0.598f);
    c.LineTo(x + 0.022f, -0.50f);
    c.LineTo(x - 0.022f, -0.50f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    c.NewPath();
    c.MoveTo(x + 0.01f, -0.50f);
    c.CurveTo(x + 0.08f, -0.51f, x + 0.095f, -0.45f, x + 0.075f, -0.41f);
    c.CurveTo(x + 0.055f, -0.44f, x + 0.035f, -0.45f, x + 0.01f, -0.45f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    c.NewPath();
    c.MoveTo(x - 0.01f, -0.49f);
    c.LineTo(x - 0.05f, -0.50f);
    c.LineTo(x - 0.01f, -0.465f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    // The collar covers the seam at -0.50 where spearhead, shaft and blade come together.
    c.NewPath();
    c.Rectangle(x - 0.02f, -0.50f, 0.04f, 0.015f);
    CourtInk(c, k.accent, lw * 0.7f);
    // A tassel under the head.
    c.NewPath();
    c.MoveTo(x, -0.44f);
    c.CurveTo(x - 0.03f, -0.42f, x - 0.035f, -0.39f, x - 0.03f, -0.37f);
    c.SetColor(k.trim);
    c.Stroke(lw * 2.2f);
}

void Arrow(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX;
    Shaft(c, x, -0.55f, k.handY + 0.15f, 0.0075f, kWood, lw);
    c.NewPath();
    c.MoveTo(x, -0.598f);
    c.LineTo(x + 0.022f, -0.545f);
    c.LineTo(x, -0.553f);
    c.LineTo(x - 0.022f, -0.545f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    // Fletching below the fist.
    for (int i = 0; i < 2; ++i) {
        // The second pair of vanes ends at 0.06 + 0.035 + 0.05 = 0.145 below the hand, just short
        // of the shaft's end at 0.15.
        const float y = k.handY + 0.06f + i * 0.035f;
        c.NewPath();
        c.MoveTo(x, y);
        c.LineTo(x - 0.025f, y + 0.025f);
        c.LineTo(x - 0.025f, y + 0.05f);
        c.LineTo(x, y + 0.028f);
        c.LineTo(x + 0.025f, y + 0.05f);
        c.LineTo(x + 0.025f, y + 0.025f);
        c.ClosePath();
        CourtInk(c, i ? kWhite : k.trim, lw * 0.8f);
    }
}

void Pennant(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.handX;
    Shaft(c, x, -0.56f, k.handY + 0.12f, 0.0095f, kWood, lw);
    c.NewPath();
    c.MoveTo(x, -0.6f);
    c.LineTo(x + 0.016f, -0.56f);
    c.LineTo(x - 0.016f, -0.56f);
    c.ClosePath();
    CourtInk(c, kSteel, lw);
    // A swallow-tailed flag flying out to the panel's edge, with the suit on it.
    c.NewPath();
    c.MoveTo(x + 0.01f, -0.55f);
    c.LineTo(x + 0.13f, -0.535f);
    c.LineTo(x + 0.09f, -0.50f);
    c.LineTo(x + 0.13f, -0.465f);
    c.LineTo(x + 0.01f, -0.45f);
    c.ClosePath();
    CourtInk(c, k.trim, lw);
    c.NewPath();
    c.MoveTo(x + 0.01f, -0.536f);
    c.LineTo(x + 0.11f, -0.524f);
    c.MoveTo(x + 0.01f, -0.464f);
    c.LineTo(x + 0.11f, -0.476f);
    c.SetColor(k.accent);
    c.Stroke(lw * 1.2f);
    c.Save();
    // SuitPath is given a canvas scaled so that one of its units is 0.035 card widths, set at the
    // middle of the flag's height, halfway between -0.55 and -0.45.
    c.Translate(x + 0.045f, -0.50f);
    c.Scale(0.035f, 0.035f);
    c.NewPath();
    SuitPath(c, k.suit);
    c.Restore();
    c.FillWith(kWhite);
}

// Like the other keepsakes it is placed by k.restX and k.restY, not by k.handX and k.handY as the
// attributes are.
void Scroll(Canvas& c, const CourtLook& k, float lw) {
    // A rolled parchment held across the fist, its ends curled.
    const float x = k.restX, y = k.restY - 0.005f;
    c.NewPath();
    c.Rectangle(x - 0.055f, y - 0.016f, 0.11f, 0.032f);
    CourtInk(c, {0.97f, 0.92f, 0.78f, 1}, lw);
    for (int side = -1; side <= 1; side += 2) {
        c.NewPath();
        c.Ellipse(x + side * 0.055f, y, 0.011f, 0.019f);
        CourtInk(c, {0.90f, 0.82f, 0.62f, 1}, lw * 0.8f);
    }
    // At 0.034 the ribbon is slightly taller than the 0.032 sheet, so it covers its edges.
    c.NewPath();
    c.Rectangle(x - 0.012f, y - 0.017f, 0.024f, 0.034f);
    CourtInk(c, k.trim, lw * 0.6f);
}

void Globe(Canvas& c, const CourtLook& k, float lw) {
    // A small orb resting on the fingers: gold, banded in the trim colour, a cross on top.
    const float x = k.restX, y = k.restY - 0.04f, r = 0.036f;
    c.NewPath();
    c.Circle(x, y, r);
    CourtInk(c, k.accent, lw);
    c.NewPath();
    c.MoveTo(x - r, y);
    c.LineTo(x + r, y);
    c.SetColor(k.trim);
    c.Stroke(lw * 1.8f);
    c.NewPath();
    c.MoveTo(x, y - r);
    c.LineTo(x, y - r - 0.04f);
    c.MoveTo(x - 0.016f, y - r - 0.024f);
    c.LineTo(x + 0.016f, y - r - 0.024f);
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 3.4f);
    c.SetColor(k.accent);
    c.Stroke(lw * 1.9f);
}

void Book(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.restX, y = k.restY - 0.01f;
    c.NewPath();
    c.RoundedRect(x - 0.04f, y - 0.045f, 0.08f, 0.07f, 0.006f);
    CourtInk(c, k.robe, lw);
    c.NewPath();
    // Centred, like the clasp, on y - 0.01, the middle of the cover, which runs from y - 0.045 to
    // y + 0.025.
    c.Rectangle(x - 0.03f, y - 0.036f, 0.06f, 0.052f);
    c.SetColor(k.accent);
    c.Stroke(lw * 0.9f);
    c.NewPath();
    c.Circle(x, y - 0.01f, 0.011f);
    CourtInk(c, k.accent, lw * 0.6f);
}

}  // namespace

// CourtHalf calls this after Hands, so the item lies over the hand; with None nothing is drawn.
void DrawKeepsake(Canvas& c, const CourtLook& k, float lw) {
    switch (k.keepsake) {
        case Keepsake::None:
            return;
        case Keepsake::Scroll:
            return Scroll(c, k, lw);
        case Keepsake::Globe:
            return Globe(c, k, lw);
        case Keepsake::Book:
            return Book(c, k, lw);
    }
}

// CourtHalf calls this before Hands, so that the fist closes over what is drawn here. There is no
// default case: a new attribute draws nothing until it gets a case of its own.
void DrawAttribute(Canvas& c, const CourtLook& k, float lw) {
    switch (k.attribute) {
        case Attribute::Sword:
            return Sword(c, k, lw);
        case Attribute::Axe:
            return Axe(c, k, lw);
        case Attribute::Orb:
            return Orb(c, k, lw);
        case Attribute::Sceptre:
            return Sceptre(c, k, lw);
        case Attribute::Rose:
            return Rose(c, k, lw, false);
        case Attribute::Fan:
            return Fan(c, k, lw);
        case Attribute::Tulip:
            return Rose(c, k, lw, true);
        case Attribute::OrbSceptre:
            return OrbSceptre(c, k, lw);
        case Attribute::Torch:
            return Torch(c, k, lw);
        case Attribute::Halberd:
            return Halberd(c, k, lw);
        case Attribute::Arrow:
            return Arrow(c, k, lw);
        case Attribute::Pennant:
            return Pennant(c, k, lw);
    }
}

}  // namespace art
