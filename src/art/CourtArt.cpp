// Draws the court pictures: the jack, queen and king figures with their frame, robes, heads and attributes.
#include "art/CourtArt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "art/ArtInternal.h"
#include "art/Pips.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

namespace {

// Court colours.
constexpr Color kCourtRed{0.80f, 0.10f, 0.12f, 1};
constexpr Color kCourtBlue{0.10f, 0.24f, 0.62f, 1};
constexpr Color kGold{0.96f, 0.76f, 0.18f, 1};
constexpr Color kSkin{0.99f, 0.86f, 0.72f, 1};
constexpr Color kLine{0.08f, 0.07f, 0.10f, 1};

// The picture is drawn in units of the card width around the card centre, y down; the upper
// half is drawn and then repeated turned by half a turn, like a double-ended court card.

constexpr float kFrameX = 0.40f;   // half width of the frame
constexpr float kFrameY = 0.602f;  // half height of the frame
constexpr float kNotchX = -0.17f;  // the frame leaves the corner indices free
constexpr float kNotchY = -0.294f;

void FramePath(Canvas& c) {
    c.MoveTo(kNotchX, -kFrameY);
    c.LineTo(kFrameX, -kFrameY);
    c.LineTo(kFrameX, -kNotchY);
    c.LineTo(-kNotchX, -kNotchY);
    c.LineTo(-kNotchX, kFrameY);
    c.LineTo(-kFrameX, kFrameY);
    c.LineTo(-kFrameX, kNotchY);
    c.LineTo(kNotchX, kNotchY);
    c.ClosePath();
}

struct CourtColors {
    Color robe, trim, accent;
};

CourtColors ColorsFor(int suit) {
    switch (suit) {
        case 0:
            return {kCourtRed, kCourtBlue, kGold};
        case 1:
            return {kCourtRed, {0.10f, 0.45f, 0.30f, 1}, kGold};
        case 2:
            return {kCourtBlue, kCourtRed, kGold};
        default:
            return {{0.14f, 0.14f, 0.30f, 1}, kCourtRed, kGold};
    }
}

float LineW(float unitPx) {
    return std::max(0.7f / unitPx, 0.009f);
}

// Fill then outline, the flat-colour look of printed court cards.
void Ink(Canvas& c, Color fill, float lw) {
    c.FillAndStroke(fill, kLine, lw);
}

// The divider between the two ends runs diagonally through the centre: y = -kSlant * x.
constexpr float kSlant = 0.25f;

// Closed polygon through x, y pairs, for cuffs and bands.
void Band(Canvas& c, std::initializer_list<float> pts) {
    const float* p = pts.begin();
    const size_t n = pts.size() / 2;
    c.NewPath();
    c.MoveTo(p[0], p[1]);
    for (size_t i = 1; i < n; ++i) c.LineTo(p[2 * i], p[2 * i + 1]);
    c.ClosePath();
}

void Robe(Canvas& c, int suit, const CourtColors& k, float lw) {
    // Cloak over both shoulders, reaching below the divider so the cut is clean.
    c.NewPath();
    c.MoveTo(-kFrameX - 0.02f, 0.2f);
    c.LineTo(-kFrameX - 0.02f, -0.13f);
    c.CurveTo(-0.34f, -0.215f, -0.19f, -0.25f, -0.075f, -0.26f);
    c.LineTo(0.135f, -0.26f);
    c.CurveTo(0.25f, -0.25f, 0.36f, -0.215f, kFrameX + 0.02f, -0.13f);
    c.LineTo(kFrameX + 0.02f, 0.2f);
    c.ClosePath();
    Ink(c, k.robe, lw);
    // A quiet pattern of darker dots on the cloak, kept below the shoulder line.
    c.NewPath();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 10; ++col)
            c.Circle(-0.36f + col * 0.08f + (row % 2) * 0.04f, -0.15f + row * 0.06f, 0.009f);
    c.FillWith(Mix(k.robe, kLine, 0.35f));
    // Tunic down the middle in the trim colour, crossed by gold chevrons.
    auto tunic = [&c] {
        c.NewPath();
        c.MoveTo(-0.07f, -0.25f);
        c.LineTo(0.13f, -0.25f);
        c.LineTo(0.19f, 0.2f);
        c.LineTo(-0.13f, 0.2f);
        c.ClosePath();
    };
    tunic();
    Ink(c, k.trim, lw);
    // Chevrons end on the tunic's slanted edges, which the gold edging then covers.
    c.NewPath();
    for (int i = 0; i < 6; ++i) {
        const float y = -0.20f + i * 0.06f;
        const float t = (y - 0.03f + 0.25f) / 0.45f;
        c.MoveTo(-0.07f - 0.06f * t, y - 0.03f);
        c.LineTo(0.03f, y + 0.015f);
        c.LineTo(0.13f + 0.06f * t, y - 0.03f);
    }
    c.SetColor(k.accent);
    c.Stroke(lw * 2.2f);
    // Gold edging of the tunic.
    c.NewPath();
    c.MoveTo(-0.07f, -0.25f);
    c.LineTo(-0.13f, 0.2f);
    c.MoveTo(0.13f, -0.25f);
    c.LineTo(0.19f, 0.2f);
    c.SetColor(kLine);
    c.Stroke(lw * 4.5f);
    c.SetColor(k.accent);
    c.Stroke(lw * 2.8f);
    // Ermine collar over the shoulders.
    c.NewPath();
    c.MoveTo(-0.30f, -0.20f);
    c.CurveTo(-0.20f, -0.245f, -0.12f, -0.26f, -0.075f, -0.26f);
    c.LineTo(0.135f, -0.26f);
    c.CurveTo(0.19f, -0.26f, 0.27f, -0.245f, 0.36f, -0.20f);
    c.CurveTo(0.28f, -0.17f, 0.20f, -0.19f, 0.13f, -0.215f);
    c.CurveTo(0.07f, -0.19f, -0.01f, -0.19f, -0.07f, -0.215f);
    c.CurveTo(-0.14f, -0.19f, -0.22f, -0.17f, -0.30f, -0.20f);
    c.ClosePath();
    Ink(c, kWhite, lw);
    c.SetColor(kLine);
    for (float x : {-0.24f, -0.15f, 0.20f, 0.29f}) {
        c.NewPath();
        c.Ellipse(x, -0.215f, 0.007f, 0.013f);
        c.Fill();
    }
    // Gold chain with a pendant in the shape of the suit.
    c.NewPath();
    c.MoveTo(-0.06f, -0.205f);
    c.CurveTo(-0.03f, -0.12f, 0.09f, -0.12f, 0.12f, -0.205f);
    c.SetColor(kDarkGold);
    c.Stroke(lw * 2.6f);
    c.SetColor(k.accent);
    c.Stroke(lw * 1.4f);
    c.Save();
    c.Translate(0.03f, -0.12f);
    c.Scale(0.055f, 0.055f);
    c.NewPath();
    SuitPath(c, suit);
    c.Restore();
    Ink(c, k.accent, lw * 0.8f);
    // Right sleeve, raised to the hand that holds the court's attribute, with a gold cuff at the wrist.
    c.NewPath();
    c.MoveTo(0.17f, -0.235f);
    c.CurveTo(0.26f, -0.235f, 0.36f, -0.21f, 0.37f, -0.16f);
    c.CurveTo(0.375f, -0.12f, 0.33f, -0.105f, 0.28f, -0.125f);
    c.LineTo(0.26f, -0.18f);
    c.CurveTo(0.23f, -0.19f, 0.20f, -0.20f, 0.17f, -0.235f);
    c.ClosePath();
    Ink(c, Mix(k.robe, kWhite, 0.15f), lw);
    Band(c, {0.255f, -0.19f, 0.285f, -0.19f, 0.31f, -0.12f, 0.28f, -0.115f});
    Ink(c, k.accent, lw);
}

void Face(Canvas& c, float lw, bool beard) {
    // Neck.
    c.NewPath();
    c.Rectangle(-0.015f, -0.29f, 0.08f, 0.06f);
    Ink(c, kSkin, lw);
    // Collar.
    c.NewPath();
    c.MoveTo(-0.08f, -0.255f);
    c.CurveTo(-0.02f, -0.22f, 0.08f, -0.22f, 0.14f, -0.255f);
    c.LineTo(0.13f, -0.235f);
    c.CurveTo(0.07f, -0.20f, -0.01f, -0.20f, -0.07f, -0.235f);
    c.ClosePath();
    Ink(c, kGold, lw * 0.8f);
    // Face.
    c.NewPath();
    c.Ellipse(0.025f, -0.37f, 0.085f, 0.105f);
    Ink(c, kSkin, lw);
    // Cheeks.
    c.NewPath();
    c.Circle(-0.025f, -0.345f, 0.018f);
    c.Circle(0.075f, -0.345f, 0.018f);
    c.FillWith({0.96f, 0.55f, 0.50f, 0.45f});
    // Eyes, brows, nose, mouth.
    c.SetColor(kLine);
    for (float x : {-0.008f, 0.058f}) {
        c.NewPath();
        c.Ellipse(x, -0.385f, 0.011f, 0.0075f);
        c.Fill();
        c.NewPath();
        c.MoveTo(x - 0.022f, -0.405f);
        c.CurveTo(x - 0.01f, -0.415f, x + 0.01f, -0.415f, x + 0.022f, -0.405f);
        c.Stroke(lw * 0.9f);
    }
    c.NewPath();
    c.MoveTo(0.027f, -0.38f);
    c.CurveTo(0.022f, -0.36f, 0.018f, -0.35f, 0.03f, -0.345f);
    c.Stroke(lw * 0.8f);
    if (!beard) {
        c.NewPath();
        c.MoveTo(0.005f, -0.318f);
        c.CurveTo(0.015f, -0.308f, 0.04f, -0.308f, 0.05f, -0.318f);
        c.SetColor({0.75f, 0.15f, 0.15f, 1});
        c.Stroke(lw * 1.3f);
    }
}

void KingHead(Canvas& c, const CourtColors& k, float lw) {
    // Hair behind the face.
    c.NewPath();
    c.Ellipse(0.025f, -0.36f, 0.115f, 0.11f);
    Ink(c, {0.94f, 0.92f, 0.86f, 1}, lw);
    Face(c, lw, true);
    // Beard and moustache.
    c.NewPath();
    c.MoveTo(-0.06f, -0.36f);
    c.CurveTo(-0.06f, -0.30f, -0.03f, -0.24f, 0.025f, -0.225f);
    c.CurveTo(0.08f, -0.24f, 0.11f, -0.30f, 0.11f, -0.36f);
    c.CurveTo(0.09f, -0.33f, 0.06f, -0.325f, 0.025f, -0.33f);
    c.CurveTo(-0.01f, -0.325f, -0.04f, -0.33f, -0.06f, -0.36f);
    c.ClosePath();
    Ink(c, {0.95f, 0.93f, 0.87f, 1}, lw);
    c.NewPath();
    c.MoveTo(0.025f, -0.34f);
    c.CurveTo(0.0f, -0.35f, -0.02f, -0.345f, -0.03f, -0.33f);
    c.MoveTo(0.025f, -0.34f);
    c.CurveTo(0.05f, -0.35f, 0.07f, -0.345f, 0.08f, -0.33f);
    c.SetColor(kLine);
    c.Stroke(lw);
    // Crown: band, five points with pearls, jewels.
    c.NewPath();
    c.MoveTo(-0.075f, -0.45f);
    c.LineTo(-0.09f, -0.565f);
    c.LineTo(-0.04f, -0.50f);
    c.LineTo(-0.01f, -0.585f);
    c.LineTo(0.025f, -0.505f);
    c.LineTo(0.06f, -0.585f);
    c.LineTo(0.09f, -0.50f);
    c.LineTo(0.14f, -0.565f);
    c.LineTo(0.125f, -0.45f);
    c.ClosePath();
    Ink(c, k.accent, lw);
    c.NewPath();
    c.Rectangle(-0.08f, -0.475f, 0.21f, 0.03f);
    Ink(c, k.accent, lw);
    // Pearls on the four tallest points.
    constexpr float kPearls[4][2] = {
        {-0.09f, -0.565f}, {-0.01f, -0.585f}, {0.06f, -0.585f}, {0.14f, -0.565f}};
    for (const auto& pearl : kPearls) {
        c.NewPath();
        c.Circle(pearl[0], pearl[1], 0.013f);
        Ink(c, kWhite, lw * 0.7f);
    }
    for (int i = 0; i < 3; ++i) {
        c.NewPath();
        c.Ellipse(-0.035f + i * 0.06f, -0.46f, 0.013f, 0.01f);
        Ink(c, i == 1 ? k.trim : k.robe, lw * 0.6f);
    }
}

void QueenHead(Canvas& c, const CourtColors& k, float lw) {
    // Long golden hair falling to the shoulders.
    c.NewPath();
    c.MoveTo(-0.07f, -0.44f);
    c.CurveTo(-0.15f, -0.40f, -0.14f, -0.29f, -0.11f, -0.22f);
    c.LineTo(-0.04f, -0.25f);
    c.LineTo(0.09f, -0.25f);
    c.LineTo(0.16f, -0.22f);
    c.CurveTo(0.19f, -0.29f, 0.20f, -0.40f, 0.12f, -0.44f);
    c.ClosePath();
    Ink(c, {0.93f, 0.68f, 0.22f, 1}, lw);
    Face(c, lw, false);
    // Fringe.
    c.NewPath();
    c.MoveTo(-0.06f, -0.40f);
    c.CurveTo(-0.04f, -0.47f, 0.09f, -0.48f, 0.11f, -0.40f);
    c.CurveTo(0.07f, -0.43f, 0.0f, -0.43f, -0.06f, -0.40f);
    c.ClosePath();
    Ink(c, {0.93f, 0.68f, 0.22f, 1}, lw);
    // Crown: a gold band with three rounded points, each topped by a pearl, and a jewel in front.
    c.NewPath();
    c.MoveTo(-0.065f, -0.445f);
    c.LineTo(-0.075f, -0.525f);
    c.CurveTo(-0.05f, -0.50f, -0.03f, -0.50f, -0.015f, -0.52f);
    c.LineTo(0.025f, -0.565f);
    c.LineTo(0.065f, -0.52f);
    c.CurveTo(0.08f, -0.50f, 0.10f, -0.50f, 0.125f, -0.525f);
    c.LineTo(0.115f, -0.445f);
    c.ClosePath();
    Ink(c, k.accent, lw);
    c.NewPath();
    c.Rectangle(-0.07f, -0.47f, 0.19f, 0.03f);
    Ink(c, k.accent, lw);
    for (float x : {-0.075f, 0.025f, 0.125f}) {
        c.NewPath();
        c.Circle(x, x == 0.025f ? -0.575f : -0.535f, 0.014f);
        Ink(c, kWhite, lw * 0.7f);
    }
    c.NewPath();
    c.Ellipse(0.025f, -0.495f, 0.018f, 0.022f);
    Ink(c, k.trim, lw * 0.7f);
    // Earrings.
    for (float x : {-0.063f, 0.113f}) {
        c.NewPath();
        c.Circle(x, -0.33f, 0.011f);
        Ink(c, k.accent, lw * 0.6f);
    }
}

void JackHead(Canvas& c, const CourtColors& k, float lw) {
    // Curled brown hair down to the collar.
    c.NewPath();
    c.MoveTo(-0.075f, -0.42f);
    c.CurveTo(-0.13f, -0.36f, -0.12f, -0.28f, -0.07f, -0.25f);
    c.LineTo(0.12f, -0.25f);
    c.CurveTo(0.17f, -0.28f, 0.18f, -0.36f, 0.125f, -0.42f);
    c.ClosePath();
    Ink(c, {0.55f, 0.32f, 0.14f, 1}, lw);
    Face(c, lw, false);
    // Moustache.
    c.NewPath();
    c.MoveTo(0.025f, -0.335f);
    c.CurveTo(0.0f, -0.345f, -0.015f, -0.335f, -0.02f, -0.325f);
    c.MoveTo(0.025f, -0.335f);
    c.CurveTo(0.05f, -0.345f, 0.065f, -0.335f, 0.07f, -0.325f);
    c.SetColor({0.45f, 0.25f, 0.1f, 1});
    c.Stroke(lw * 1.2f);
    // Hat: brim and a soft crown, with a feather sweeping back.
    c.NewPath();
    c.MoveTo(0.05f, -0.53f);
    c.CurveTo(0.10f, -0.60f, 0.18f, -0.605f, 0.21f, -0.57f);
    c.CurveTo(0.16f, -0.565f, 0.12f, -0.54f, 0.09f, -0.48f);
    c.ClosePath();
    Ink(c, kWhite, lw);
    c.NewPath();
    c.MoveTo(-0.07f, -0.44f);
    c.CurveTo(-0.07f, -0.53f, 0.0f, -0.565f, 0.05f, -0.565f);
    c.CurveTo(0.11f, -0.565f, 0.14f, -0.52f, 0.13f, -0.44f);
    c.ClosePath();
    Ink(c, k.trim, lw);
    c.NewPath();
    c.MoveTo(-0.09f, -0.43f);
    c.CurveTo(-0.02f, -0.46f, 0.08f, -0.46f, 0.15f, -0.43f);
    c.LineTo(0.15f, -0.41f);
    c.CurveTo(0.08f, -0.435f, -0.02f, -0.435f, -0.09f, -0.41f);
    c.ClosePath();
    Ink(c, k.accent, lw);
    c.NewPath();
    c.Circle(0.03f, -0.45f, 0.014f);
    Ink(c, k.robe, lw * 0.6f);
}

// What each court holds, on the free right side of the upper half.
constexpr float kStaffX = 0.245f;  // where the attribute is held, right of the head

void Sceptre(Canvas& c, const CourtColors& k, float lw) {
    c.NewPath();
    c.Rectangle(kStaffX - 0.0125f, -0.50f, 0.025f, 0.6f);
    Ink(c, k.accent, lw);
    c.NewPath();
    c.Rectangle(kStaffX - 0.025f, -0.33f, 0.05f, 0.02f);
    Ink(c, k.accent, lw);
    c.NewPath();
    c.Circle(kStaffX, -0.53f, 0.035f);
    Ink(c, k.accent, lw);
    c.NewPath();
    c.Circle(kStaffX, -0.53f, 0.012f);
    c.FillWith(k.trim);
    c.NewPath();
    c.MoveTo(kStaffX, -0.598f);
    c.LineTo(kStaffX, -0.565f);
    c.MoveTo(kStaffX - 0.017f, -0.583f);
    c.LineTo(kStaffX + 0.017f, -0.583f);
    c.SetColor(kLine);
    c.Stroke(lw * 1.6f);
}

void Flower(Canvas& c, const CourtColors& k, float lw) {
    c.NewPath();
    c.MoveTo(kStaffX, -0.15f);
    c.CurveTo(kStaffX + 0.01f, -0.22f, kStaffX - 0.02f, -0.32f, kStaffX, -0.42f);
    c.SetColor({0.12f, 0.45f, 0.18f, 1});
    c.Stroke(lw * 2.2f);
    for (int side = 0; side < 2; ++side) {
        c.NewPath();
        c.Ellipse(kStaffX + (side ? 0.03f : -0.03f), side ? -0.24f : -0.30f, 0.032f, 0.014f);
        Ink(c, {0.16f, 0.56f, 0.24f, 1}, lw * 0.6f);
    }
    for (int i = 0; i < 5; ++i) {
        const float a = i * 2 * kPi / 5 - kPi / 2;
        c.NewPath();
        c.Circle(kStaffX + 0.034f * std::cos(a), -0.45f + 0.034f * std::sin(a), 0.027f);
        Ink(c, k.robe, lw * 0.7f);
    }
    c.NewPath();
    c.Circle(kStaffX, -0.45f, 0.02f);
    Ink(c, k.accent, lw * 0.7f);
}

void Halberd(Canvas& c, const CourtColors& k, float lw) {
    const Color steel{0.86f, 0.88f, 0.92f, 1};
    c.NewPath();
    c.Rectangle(kStaffX - 0.01f, -0.50f, 0.02f, 0.6f);
    Ink(c, {0.55f, 0.34f, 0.16f, 1}, lw);
    c.NewPath();
    c.MoveTo(kStaffX, -0.598f);
    c.LineTo(kStaffX + 0.022f, -0.50f);
    c.LineTo(kStaffX - 0.022f, -0.50f);
    c.ClosePath();
    Ink(c, steel, lw);
    c.NewPath();
    c.MoveTo(kStaffX + 0.01f, -0.50f);
    c.CurveTo(kStaffX + 0.08f, -0.51f, kStaffX + 0.095f, -0.45f, kStaffX + 0.075f, -0.41f);
    c.CurveTo(kStaffX + 0.055f, -0.44f, kStaffX + 0.035f, -0.45f, kStaffX + 0.01f, -0.45f);
    c.ClosePath();
    Ink(c, steel, lw);
    c.NewPath();
    c.Rectangle(kStaffX - 0.02f, -0.50f, 0.04f, 0.015f);
    Ink(c, k.accent, lw * 0.7f);
}

void Hand(Canvas& c, float lw) {
    c.NewPath();
    c.RoundedRect(0.21f, -0.19f, 0.07f, 0.06f, 0.025f);
    Ink(c, kSkin, lw);
    c.NewPath();
    c.MoveTo(0.22f, -0.17f);
    c.LineTo(0.27f, -0.17f);
    c.MoveTo(0.22f, -0.15f);
    c.LineTo(0.27f, -0.15f);
    c.SetColor(WithAlpha(kLine, 0.6f));
    c.Stroke(lw * 0.6f);
}

void CourtHalf(Canvas& c, int rank, int suit, float unitPx) {
    const CourtColors k = ColorsFor(suit);
    const float lw = LineW(unitPx);
    // Colour field behind the figure.
    c.NewPath();
    c.Rectangle(-kFrameX, -kFrameY, 2 * kFrameX, 2 * kFrameY);
    c.SetLinearGradient(0, -kFrameY, 0, 0, {{0, {1, 0.97f, 0.86f, 1}}, {1, {0.99f, 0.92f, 0.74f, 1}}});
    c.Fill();
    // Body, then the attribute held in front of it, the fist closed over it, and the head.
    Robe(c, suit, k, lw);
    if (rank == 12)
        Sceptre(c, k, lw);
    else if (rank == 11)
        Flower(c, k, lw);
    else
        Halberd(c, k, lw);
    Hand(c, lw);
    if (rank == 12)
        KingHead(c, k, lw);
    else if (rank == 11)
        QueenHead(c, k, lw);
    else
        JackHead(c, k, lw);
    // Rank letter over a pip in the picture's free corner beside the head.
    const Color ink = SuitColor(suit);
    c.SetColor(ink);
    c.DrawTextCentered(kRankText[rank], 0.345f, -0.39f, 0.075f / 0.73f, true);
    Pip(c, suit, 0.345f, -0.31f, 0.07f, false, ink);
}

// Clip to one end of the frame: the part above the divider (after any turn of the canvas).
void ClipToHalf(Canvas& c) {
    c.NewPath();
    c.MoveTo(kNotchX, -kFrameY);
    c.LineTo(kFrameX, -kFrameY);
    c.LineTo(kFrameX, -kFrameX * kSlant);
    c.LineTo(-kFrameX, kFrameX * kSlant);
    c.LineTo(-kFrameX, kNotchY);
    c.LineTo(kNotchX, kNotchY);
    c.ClosePath();
    c.Clip();
}

}  // namespace

void CourtPicture(Canvas& c, int rank, int suit, float w, float h) {
    // Both ends show the same half figure, so it is drawn once, unclipped, and laid down twice.
    Canvas half(static_cast<int>(w), static_cast<int>(h));
    half.Translate(w / 2, h / 2);
    half.Scale(w, w);
    CourtHalf(half, rank, suit, w);
    const Image& figure = half.image();
    c.Save();
    c.Translate(w / 2, h / 2);
    c.Scale(w, w);
    const float lw = LineW(w);
    for (int end = 0; end < 2; ++end) {
        c.Save();
        if (end == 1) c.Rotate(kPi);
        ClipToHalf(c);
        c.DrawImage(figure, -0.5f, -h / w / 2, 1, h / w);
        c.Restore();
    }
    // Divider and frame drawn over both halves.
    c.NewPath();
    c.MoveTo(-kFrameX, kFrameX * kSlant);
    c.LineTo(kFrameX, -kFrameX * kSlant);
    c.SetColor(kLine);
    c.Stroke(lw * 1.4f);
    c.NewPath();
    FramePath(c);
    c.SetColor(SuitColor(suit));
    c.SetLineJoin(plat::LineJoin::Miter);
    c.Stroke(std::max(1.2f / w, 0.014f));
    c.Restore();
}

}  // namespace art
