#include "art/CardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::ColorStop;
using plat::Image;

namespace {

constexpr float kPi = 3.14159265358979f;

// Ink and paper.
constexpr Color kRed{0.80f, 0.06f, 0.13f, 1};
constexpr Color kBlack{0.07f, 0.07f, 0.09f, 1};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kEdge{0.58f, 0.58f, 0.60f, 1};
// Court colours.
constexpr Color kCourtRed{0.80f, 0.10f, 0.12f, 1};
constexpr Color kCourtBlue{0.10f, 0.24f, 0.62f, 1};
constexpr Color kGold{0.96f, 0.76f, 0.18f, 1};
constexpr Color kDarkGold{0.72f, 0.50f, 0.08f, 1};
constexpr Color kSkin{0.99f, 0.86f, 0.72f, 1};
constexpr Color kLine{0.08f, 0.07f, 0.10f, 1};
constexpr Color kWhite{1, 1, 1, 1};

constexpr Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool IsRed(int suit) {
    return suit < 2;
}

// ---------------------------------------------------------------------------------------------------------
// Suit pips: each built in a unit box (height 1, centred on the origin, y down).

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

// A pip of height h centred on (cx, cy); flipped ones point down, as on the lower half of a card.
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

// ---------------------------------------------------------------------------------------------------------
// Card faces.

const char* const kRankText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Corner index geometry as fractions of the card: it must stay inside the top 27 % and left 33 %, which are
// all that shows of an overlapped tableau card and of a fanned waste card.
constexpr float kIndexCx = 0.15f;      // of width
constexpr float kIndexTop = 0.026f;    // of height
constexpr float kIndexRankH = 0.135f;  // ink height of the rank, of height
constexpr float kIndexGap = 0.016f;    // of height
constexpr float kIndexPipH = 0.09f;    // of height
constexpr float kIndexMaxW = 0.25f;    // widest rank ink, of width

void CardShape(Canvas& c, float w, float h) {
    const float edge = std::max(1.f, w / 90.f);
    c.NewPath();
    c.RoundedRect(edge / 2, edge / 2, w - edge, h - edge, w * 0.075f);
}

// White card with a thin grey edge; shared by every face.
Image BlankFace(int w, int h) {
    Canvas c(w, h);
    const float edge = std::max(1.f, w / 90.f);
    CardShape(c, w, h);
    c.SetLinearGradient(0, 0, 0, h, {{0, kPaper}, {1, {0.975f, 0.972f, 0.962f, 1}}});
    c.FillPreserve();
    c.SetColor(kEdge);
    c.Stroke(edge);
    return c.TakeImage();
}

void CornerIndex(Canvas& c, int rank, int suit, float w, float h) {
    const Color ink = SuitColor(suit);
    const float rankH = kIndexRankH * h;
    // DejaVu Sans Bold capitals are about 0.73 em tall.
    const float px = rankH / 0.73f;
    const float cx = kIndexCx * w;
    const float rankCy = (kIndexTop * h) + rankH / 2;
    c.SetColor(ink);
    c.DrawTextCentered(kRankText[rank], cx, rankCy, px, true, kIndexMaxW * w);
    const float pipH = kIndexPipH * h;
    Pip(c, suit, cx, kIndexTop * h + rankH + kIndexGap * h + pipH / 2, pipH, false, ink);
}

void BothIndices(Canvas& c, int rank, int suit, float w, float h) {
    CornerIndex(c, rank, suit, w, h);
    c.Save();
    c.Translate(w, h);
    c.Rotate(kPi);
    CornerIndex(c, rank, suit, w, h);
    c.Restore();
}

// Classic pip places for 2..10 in a 3-column grid: column 0..2, row as a fraction 0..1 of the pip area.
struct PipPlace {
    int col;
    float row;
};

std::vector<PipPlace> PipPlaces(int count) {
    const float third = 1.f / 3, twoThirds = 2.f / 3;
    std::vector<PipPlace> side4 = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    std::vector<PipPlace> side6 = {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
    std::vector<PipPlace> side8 = {{0, 0},         {2, 0},         {0, third}, {2, third},
                                   {0, twoThirds}, {2, twoThirds}, {0, 1},     {2, 1}};
    auto plus = [](std::vector<PipPlace> v, std::initializer_list<PipPlace> more) {
        v.insert(v.end(), more);
        return v;
    };
    switch (count) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5f}, {1, 1}};
        case 4:
            return side4;
        case 5:
            return plus(side4, {{1, 0.5f}});
        case 6:
            return side6;
        case 7:
            return plus(side6, {{1, 0.25f}});
        case 8:
            return plus(side6, {{1, 0.25f}, {1, 0.75f}});
        case 9:
            return plus(side8, {{1, 0.5f}});
        default:
            return plus(side8, {{1, 1.f / 6}, {1, 5.f / 6}});
    }
}

void NumberPips(Canvas& c, int count, int suit, float w, float h) {
    // The rows start below the index band, so no pip sits beside an index and reads as one of it.
    const float pipH = 0.175f * w * (count >= 9 ? 0.92f : 1.f);
    const float colX[3] = {0.33f * w, 0.5f * w, 0.67f * w};
    // Cards with only a middle column (2, 3) have no pip beside an index and may use more height.
    const bool middleOnly = count <= 3;
    const float top = (middleOnly ? 0.22f : 0.285f) * h, bottom = (middleOnly ? 0.78f : 0.715f) * h;
    for (const PipPlace& p : PipPlaces(count)) {
        const float y = top + (bottom - top) * p.row;
        // Pips below the middle point down; the middle row points up.
        Pip(c, suit, colX[p.col], y, pipH, p.row > 0.5f, SuitColor(suit));
    }
}

void AcePip(Canvas& c, int suit, float w, float h) {
    const Color ink = SuitColor(suit);
    if (suit == 3) {
        // The ace of spades carries the deck's ornament: a ring behind a larger spade.
        c.NewPath();
        c.Circle(w / 2, h / 2, 0.33f * w);
        c.SetColor(WithAlpha(ink, 0.85f));
        c.Stroke(std::max(1.f, 0.012f * w));
        c.NewPath();
        c.Circle(w / 2, h / 2, 0.30f * w);
        c.SetColor(WithAlpha(kDarkGold, 0.9f));
        c.Stroke(std::max(0.8f, 0.008f * w));
        Pip(c, suit, w / 2, h / 2, 0.46f * w, false, ink);
        return;
    }
    Pip(c, suit, w / 2, h / 2, 0.42f * w, false, ink);
}

// ---------------------------------------------------------------------------------------------------------
// Court cards. The picture is drawn in units of the card width around the card centre, y down; the upper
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

Image DrawFace(const Image& blank, int value) {
    const int rank = value / 4, suit = value % 4;
    Canvas c{Image(blank)};
    const float w = static_cast<float>(blank.width), h = static_cast<float>(blank.height);
    if (rank == 0)
        AcePip(c, suit, w, h);
    else if (rank >= 10)
        CourtPicture(c, rank, suit, w, h);
    else
        NumberPips(c, rank + 1, suit, w, h);
    BothIndices(c, rank, suit, w, h);
    return c.TakeImage();
}

// ---------------------------------------------------------------------------------------------------------
// Card backs: a white card with a margin, the pattern inside a rounded panel, and a thin inner frame.

struct BackArea {
    float x, y, w, h, r;
};

void Star(Canvas& c, float cx, float cy, float r, int points, float inner) {
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + i * kPi / points;
        const float rr = i % 2 ? r * inner : r;
        if (i == 0)
            c.MoveTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            c.LineTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    c.ClosePath();
}

void Lattice(Canvas& c, const BackArea& a) {
    c.SetLinearGradient(0, a.y, 0, a.y + a.h, {{0, {0.78f, 0.10f, 0.14f, 1}}, {1, {0.60f, 0.05f, 0.09f, 1}}});
    c.Paint();
    const float step = a.w / 9;
    const float lw = std::max(0.8f, a.w * 0.014f);
    c.NewPath();
    for (float d = -a.h; d < a.w + a.h; d += step) {
        c.MoveTo(a.x + d, a.y);
        c.LineTo(a.x + d + a.h, a.y + a.h);
        c.MoveTo(a.x + d, a.y + a.h);
        c.LineTo(a.x + d + a.h, a.y);
    }
    c.SetColor({1, 0.85f, 0.80f, 0.55f});
    c.Stroke(lw);
    // Small diamonds in the middle of every lattice cell.
    c.NewPath();
    for (int row = -1; row * (step / 2) < a.h + step; ++row) {
        for (int col = -1; col * step < a.w + step; ++col) {
            const float cx = a.x + col * step + (row % 2 ? step / 2 : 0);
            const float cy = a.y + row * step / 2 + (a.h - std::floor(a.h / step) * step) / 2;
            const float r = step * 0.14f;
            c.MoveTo(cx, cy - r);
            c.LineTo(cx + r, cy);
            c.LineTo(cx, cy + r);
            c.LineTo(cx - r, cy);
            c.ClosePath();
        }
    }
    c.FillWith({1, 0.93f, 0.88f, 0.9f});
    // Central medallion with the four suits.
    const float cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    c.NewPath();
    c.Ellipse(cx, cy, a.w * 0.25f, a.w * 0.25f);
    c.FillAndStroke({0.62f, 0.05f, 0.09f, 1}, {1, 0.93f, 0.88f, 1}, std::max(1.f, a.w * 0.02f));
    const float d = a.w * 0.1f, pip = a.w * 0.13f;
    for (int suit = 0; suit < 4; ++suit) {
        const float px = cx + (suit == 1   ? d
                               : suit == 3 ? -d
                                           : 0),
                    py = cy + (suit == 0   ? -d
                               : suit == 2 ? d
                                           : 0);
        Pip(c, suit, px, py, pip, false, {1, 0.95f, 0.9f, 1});
    }
}

void Diamonds(Canvas& c, const BackArea& a) {
    c.SetColor({0.06f, 0.18f, 0.50f, 1});
    c.Paint();
    const float dw = a.w / 5, dh = dw * 1.45f;
    // Light rows of diamonds over the dark ground, then every outline and dot in one go each.
    auto grid = [&](auto&& each) {
        for (int row = -1; row * dh / 2 < a.h + dh; ++row)
            for (int col = -1; col * dw < a.w + dw; ++col)
                each(row, a.x + col * dw + (row % 2 ? dw / 2 : 0), a.y + row * dh / 2);
    };
    auto diamond = [&](float cx, float cy) {
        c.MoveTo(cx, cy - dh / 2);
        c.LineTo(cx + dw / 2, cy);
        c.LineTo(cx, cy + dh / 2);
        c.LineTo(cx - dw / 2, cy);
        c.ClosePath();
    };
    c.NewPath();
    grid([&](int row, float cx, float cy) {
        if (((row % 4) + 4) % 4 < 2) diamond(cx, cy);
    });
    c.FillWith({0.22f, 0.45f, 0.85f, 1});
    c.NewPath();
    grid([&](int, float cx, float cy) { diamond(cx, cy); });
    c.SetColor({0.75f, 0.85f, 1, 0.8f});
    c.Stroke(std::max(0.7f, a.w * 0.01f));
    c.NewPath();
    grid([&](int, float cx, float cy) { c.Circle(cx, cy, dw * 0.07f); });
    c.FillWith({0.85f, 0.92f, 1, 0.9f});
}

void Waves(Canvas& c, const BackArea& a) {
    c.SetLinearGradient(0, a.y, 0, a.y + a.h, {{0, {0.06f, 0.52f, 0.34f, 1}}, {1, {0.03f, 0.36f, 0.24f, 1}}});
    c.Paint();
    const float step = a.h / 14;
    const float amp = step * 0.42f;
    const float period = a.w / 3;
    for (int i = -1; i * step < a.h + step; ++i) {
        const float y0 = a.y + i * step;
        c.NewPath();
        c.MoveTo(a.x - period, y0);
        for (float x = a.x - period; x < a.x + a.w + period; x += period) {
            c.CurveTo(x + period * 0.25f, y0 - amp * 1.3f, x + period * 0.25f, y0 - amp * 1.3f,
                      x + period / 2, y0);
            c.CurveTo(x + period * 0.75f, y0 + amp * 1.3f, x + period * 0.75f, y0 + amp * 1.3f, x + period,
                      y0);
        }
        c.SetColor(i % 2 ? Color{0.70f, 0.95f, 0.80f, 0.75f} : Color{0.02f, 0.25f, 0.15f, 0.6f});
        c.Stroke(std::max(0.8f, step * (i % 2 ? 0.22f : 0.32f)));
    }
}

void Stars(Canvas& c, const BackArea& a) {
    c.SetRadialGradient(a.x + a.w / 2, a.y + a.h / 2, 0, a.x + a.w / 2, a.y + a.h / 2, a.h * 0.7f,
                        {{0, {0.55f, 0.25f, 0.72f, 1}}, {1, {0.28f, 0.08f, 0.42f, 1}}});
    c.Paint();
    const float step = a.w / 4;
    c.NewPath();
    for (int row = -1; row * step * 0.8f < a.h + step; ++row)
        for (int col = -1; col * step < a.w + step; ++col)
            Star(c, a.x + col * step + (row % 2 ? step / 2 : 0), a.y + row * step * 0.8f, step * 0.24f, 5,
                 0.45f);
    c.FillWith({1, 0.88f, 0.45f, 0.95f});
    c.NewPath();
    for (int row = -1; row * step * 0.8f < a.h + step; ++row)
        for (int col = -1; col * step < a.w + step; ++col)
            c.Circle(a.x + col * step + (row % 2 ? 0 : step / 2), a.y + row * step * 0.8f, step * 0.045f);
    c.FillWith({0.92f, 0.82f, 1, 0.8f});
}

void Rosette(Canvas& c, const BackArea& a) {
    c.SetRadialGradient(a.x + a.w / 2, a.y + a.h / 2, 0, a.x + a.w / 2, a.y + a.h / 2, a.h * 0.7f,
                        {{0, {0.12f, 0.18f, 0.45f, 1}}, {1, {0.04f, 0.07f, 0.22f, 1}}});
    c.Paint();
    const Color gold{0.92f, 0.76f, 0.36f, 1};
    const float lw = std::max(0.7f, a.w * 0.009f);
    // Fine gold grid of dots across the field.
    c.NewPath();
    const float step = a.w / 10;
    for (float y = a.y + step / 2; y < a.y + a.h; y += step)
        for (float x = a.x + step / 2; x < a.x + a.w; x += step) c.Circle(x, y, step * 0.07f);
    c.FillWith(WithAlpha(gold, 0.45f));
    // The rosette: two rings of petals on a dark disc.
    const float cx = a.x + a.w / 2, cy = a.y + a.h / 2, R = a.w * 0.36f;
    c.NewPath();
    c.Circle(cx, cy, R * 1.05f);
    c.FillWith({0.04f, 0.07f, 0.22f, 1});
    for (int ring = 0; ring < 2; ++ring) {
        const int n = ring ? 8 : 16;
        const float len = ring ? R * 0.55f : R * 0.95f;
        c.NewPath();
        for (int i = 0; i < n; ++i) {
            // Paths keep the transform they were built under, so all petals fill and stroke at once.
            c.Save();
            c.Translate(cx, cy);
            c.Rotate(i * 2 * kPi / n + (ring ? kPi / 8 : 0));
            c.MoveTo(0, 0);
            c.CurveTo(len * 0.3f, -len * 0.22f, len * 0.8f, -len * 0.12f, len, 0);
            c.CurveTo(len * 0.8f, len * 0.12f, len * 0.3f, len * 0.22f, 0, 0);
            c.ClosePath();
            c.Restore();
        }
        c.SetColor(ring ? gold : WithAlpha(gold, 0.35f));
        c.FillPreserve();
        c.SetColor(gold);
        c.Stroke(lw);
    }
    c.NewPath();
    c.Circle(cx, cy, R * 1.05f);
    c.SetColor(gold);
    c.Stroke(lw * 1.5f);
    c.NewPath();
    c.Circle(cx, cy, R * 0.16f);
    c.FillAndStroke({0.75f, 0.12f, 0.15f, 1}, gold, lw);
    // Corner quarter-rosettes.
    c.NewPath();
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? a.x + a.w : a.x, y = i / 2 ? a.y + a.h : a.y;
        c.Circle(x, y, a.w * 0.18f);
        c.Circle(x, y, a.w * 0.12f);
    }
    c.SetColor(gold);
    c.Stroke(lw);
}

void Sunburst(Canvas& c, const BackArea& a) {
    const float cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    c.SetColor({0.88f, 0.38f, 0.05f, 1});
    c.Paint();
    const int rays = 24;
    const float R = a.h;
    c.NewPath();
    for (int i = 0; i < rays; i += 2) {
        const float a0 = i * 2 * kPi / rays, a1 = (i + 1) * 2 * kPi / rays;
        c.MoveTo(cx, cy);
        c.LineTo(cx + R * std::cos(a0), cy + R * std::sin(a0));
        c.LineTo(cx + R * std::cos(a1), cy + R * std::sin(a1));
        c.ClosePath();
    }
    c.FillWith({1, 0.62f, 0.18f, 1});
    c.SetRadialGradient(
        cx, cy, 0, cx, cy, a.h * 0.62f,
        {{0, {1, 0.95f, 0.6f, 0.95f}}, {0.35f, {1, 0.8f, 0.3f, 0.35f}}, {1, {0.5f, 0.1f, 0, 0.35f}}});
    c.Paint();
    c.NewPath();
    Star(c, cx, cy, a.w * 0.2f, 12, 0.62f);
    c.FillAndStroke({1, 0.93f, 0.55f, 1}, {0.75f, 0.3f, 0.02f, 1}, std::max(0.7f, a.w * 0.01f));
    c.NewPath();
    c.Circle(cx, cy, a.w * 0.09f);
    c.FillAndStroke({0.95f, 0.45f, 0.06f, 1}, {1, 0.95f, 0.7f, 1}, std::max(0.7f, a.w * 0.012f));
}

void Scales(Canvas& c, const BackArea& a) {
    c.SetColor({0.0f, 0.34f, 0.36f, 1});
    c.Paint();
    const float r = a.w / 8;
    const float lw = std::max(0.7f, a.w * 0.01f);
    // Row by row, each lower row overlapping the one above: the scale bodies, a pale rim inside each
    // edge, then the dark outlines.
    int row = 0;
    for (float y = a.y - r; y < a.y + a.h + r; y += r * 0.75f, ++row) {
        const float x0 = a.x - 2 * r + (row % 2 ? r : 0);
        c.NewPath();
        for (float x = x0; x < a.x + a.w + 2 * r; x += 2 * r) {
            c.MoveTo(x + r, y);
            c.Arc(x, y, r, 0, kPi);
            c.ClosePath();
        }
        c.SetColor({0.06f, 0.58f, 0.56f, 1});
        c.FillPreserve();
        c.SetColor({0.01f, 0.22f, 0.24f, 1});
        c.Stroke(lw);
        c.NewPath();
        for (float x = x0; x < a.x + a.w + 2 * r; x += 2 * r) {
            c.MoveTo(x + r * 0.78f * std::cos(0.3f), y + r * 0.78f * std::sin(0.3f));
            c.Arc(x, y, r * 0.78f, 0.3f, kPi - 0.3f);
        }
        c.SetColor({0.55f, 0.92f, 0.85f, 0.7f});
        c.Stroke(lw * 1.2f);
    }
}

void ArtDeco(Canvas& c, const BackArea& a) {
    c.SetColor({0.06f, 0.06f, 0.07f, 1});
    c.Paint();
    const Color gold{0.86f, 0.70f, 0.34f, 1};
    const float lw = std::max(0.7f, a.w * 0.01f);
    const float cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    // Sunray fans rising from the middle of the top and bottom edges.
    for (int end = 0; end < 2; ++end) {
        const float y0 = end ? a.y + a.h : a.y;
        for (int i = 1; i <= 5; ++i) {
            c.NewPath();
            if (end)
                c.Arc(cx, y0, a.w * 0.09f * i, kPi, 2 * kPi);
            else
                c.Arc(cx, y0, a.w * 0.09f * i, 0, kPi);
            c.SetColor(WithAlpha(gold, 0.35f + 0.12f * i));
            c.Stroke(lw);
        }
        c.NewPath();
        for (int i = 0; i <= 8; ++i) {
            const float ang = (end ? kPi : 0) + i * kPi / 8;
            c.MoveTo(cx + a.w * 0.09f * std::cos(ang), y0 + a.w * 0.09f * std::sin(ang));
            c.LineTo(cx + a.w * 0.45f * std::cos(ang), y0 + a.w * 0.45f * std::sin(ang));
        }
        c.SetColor(WithAlpha(gold, 0.6f));
        c.Stroke(lw * 0.7f);
    }
    // Vertical pinstripes along the sides.
    c.NewPath();
    for (int i = 0; i < 3; ++i) {
        const float dx = a.w * (0.06f + 0.05f * i);
        c.MoveTo(a.x + dx, a.y + a.h * 0.12f);
        c.LineTo(a.x + dx, a.y + a.h * 0.88f);
        c.MoveTo(a.x + a.w - dx, a.y + a.h * 0.12f);
        c.LineTo(a.x + a.w - dx, a.y + a.h * 0.88f);
    }
    c.SetColor(gold);
    c.Stroke(lw);
    // Stepped central diamond.
    for (int i = 0; i < 3; ++i) {
        const float s = a.w * (0.28f - 0.08f * i);
        c.NewPath();
        c.MoveTo(cx, cy - s * 1.3f);
        c.LineTo(cx + s, cy);
        c.LineTo(cx, cy + s * 1.3f);
        c.LineTo(cx - s, cy);
        c.ClosePath();
        if (i == 2)
            c.FillWith(gold);
        else {
            c.SetColor(gold);
            c.Stroke(lw * (i == 0 ? 1.6f : 1.f));
        }
    }
}

void Floral(Canvas& c, const BackArea& a) {
    c.SetLinearGradient(0, a.y, 0, a.y + a.h, {{0, {0.66f, 0.06f, 0.18f, 1}}, {1, {0.48f, 0.02f, 0.12f, 1}}});
    c.Paint();
    const float step = a.w / 3.2f;
    auto each = [&](auto&& draw) {
        int row = 0;
        for (float y = a.y; y < a.y + a.h + step; y += step * 0.8f, ++row)
            for (float x = a.x + (row % 2 ? step / 2 : 0); x < a.x + a.w + step; x += step) draw(x, y);
    };
    // Ellipses turned about each flower's centre; one path per layer keeps this to a few fills.
    auto turned = [&](float x, float y, float turn, float dx, float rx, float ry) {
        for (int i = 0; i < 4; ++i) {
            c.Save();
            c.Translate(x, y);
            c.Rotate(turn + i * kPi / 2);
            c.Ellipse(dx, 0, rx, ry);
            c.Restore();
        }
    };
    c.NewPath();
    each([&](float x, float y) { turned(x, y, kPi / 4, step * 0.3f, step * 0.12f, step * 0.05f); });
    c.FillWith({0.30f, 0.55f, 0.25f, 0.9f});
    c.NewPath();
    each([&](float x, float y) { turned(x, y, 0, step * 0.16f, step * 0.16f, step * 0.1f); });
    c.FillAndStroke({1, 0.80f, 0.85f, 1}, {0.85f, 0.35f, 0.5f, 1}, std::max(0.6f, a.w * 0.006f));
    c.NewPath();
    each([&](float x, float y) { c.Circle(x, y, step * 0.065f); });
    c.FillWith({1, 0.82f, 0.3f, 1});
}

void (*const kBackPatterns[kBackCount])(Canvas&, const BackArea&) = {
    Lattice, Diamonds, Waves, Stars, Rosette, Sunburst, Scales, ArtDeco, Floral};

const char* const kBackNames[kBackCount] = {"Lattice",  "Diamonds", "Waves", "Stars", "Rosette",
                                            "Sunburst", "Scales",   "Deco",  "Floral"};

// Colour of the thin frame drawn just inside each back's pattern panel.
constexpr Color kBackFrame[kBackCount] = {
    {1, 0.9f, 0.85f, 1},    {0.85f, 0.92f, 1, 1},     {0.8f, 1, 0.88f, 1},
    {1, 0.88f, 0.45f, 1},   {0.92f, 0.76f, 0.36f, 1}, {1, 0.92f, 0.6f, 1},
    {0.7f, 0.98f, 0.9f, 1}, {0.86f, 0.70f, 0.34f, 1}, {1, 0.82f, 0.3f, 1}};

Image DrawBack(const Image& blank, int index) {
    Canvas c{Image(blank)};
    const float w = static_cast<float>(blank.width), h = static_cast<float>(blank.height);
    const float m = std::max(2.f, w * 0.065f);
    const BackArea a{m, m, w - 2 * m, h - 2 * m, w * 0.045f};
    // The pattern is drawn unclipped on its own canvas and laid into the rounded panel in one go:
    // clipping every stroke of it would cost several times more.
    Canvas pattern(blank.width, blank.height);
    kBackPatterns[index](pattern, a);
    // Soft light from the upper left gives the panel some depth.
    pattern.SetLinearGradient(a.x, a.y, a.x + a.w, a.y + a.h,
                              {{0, {1, 1, 1, 0.16f}}, {0.45f, {1, 1, 1, 0}}, {1, {0, 0, 0, 0.2f}}});
    pattern.Paint();
    c.Save();
    c.NewPath();
    c.RoundedRect(a.x, a.y, a.w, a.h, a.r);
    c.Clip();
    c.DrawImage(pattern.image(), 0, 0, w, h);
    c.Restore();
    const float lw = std::max(0.8f, w * 0.012f);
    const float inset = std::max(2.f, w * 0.035f);
    c.NewPath();
    c.RoundedRect(a.x + inset, a.y + inset, a.w - 2 * inset, a.h - 2 * inset, a.r * 0.6f);
    c.SetColor(WithAlpha(kBackFrame[index], 0.9f));
    c.Stroke(lw);
    c.NewPath();
    c.RoundedRect(a.x, a.y, a.w, a.h, a.r);
    c.SetColor({0, 0, 0, 0.35f});
    c.Stroke(std::max(0.6f, w * 0.006f));
    return c.TakeImage();
}

// ---------------------------------------------------------------------------------------------------------
// Pile pictures.

void RecycleArrow(Canvas& c, float cx, float cy, float r, float lw) {
    // Two arcs chasing each other around the circle, each ending in an arrow head.
    for (int i = 0; i < 2; ++i) {
        const float start = -kPi / 2 + i * kPi + 0.35f;
        const float end = start + kPi - 0.7f;
        c.NewPath();
        c.Arc(cx, cy, r, start, end);
        c.SetLineCap(plat::LineCap::Round);
        c.Stroke(lw);
        const float tx = cx + r * std::cos(end), ty = cy + r * std::sin(end);
        const float dx = -std::sin(end), dy = std::cos(end);  // direction of travel
        const float nx = std::cos(end), ny = std::sin(end);   // outward
        const float len = lw * 2.1f, half = lw * 1.5f;
        c.NewPath();
        c.MoveTo(tx + dx * len, ty + dy * len);
        c.LineTo(tx + nx * half, ty + ny * half);
        c.LineTo(tx - nx * half, ty - ny * half);
        c.ClosePath();
        c.Fill();
    }
}

Image DrawEmptyStock(int w, int h) {
    Canvas c(w, h);
    const float lw = std::max(1.5f, w * 0.04f);
    c.NewPath();
    c.RoundedRect(lw / 2 + 0.5f, lw / 2 + 0.5f, w - lw - 1, h - lw - 1, w * 0.075f);
    c.SetColor({1, 1, 1, 0.22f});
    c.FillPreserve();
    c.SetColor(kWhite);
    c.Stroke(lw);
    RecycleArrow(c, w / 2.f, h / 2.f, w * 0.22f, std::max(2.f, w * 0.075f));
    return c.TakeImage();
}

Image DrawSlotFrame(int w, int h) {
    Canvas c(w, h);
    const float lw = std::max(1.f, w * 0.022f);
    c.NewPath();
    c.RoundedRect(lw / 2 + 0.5f, lw / 2 + 0.5f, w - lw - 1, h - lw - 1, w * 0.075f);
    c.SetColor({0, 0, 0, 0.16f});
    c.FillPreserve();
    c.SetColor({1, 1, 1, 0.38f});
    c.Stroke(lw);
    return c.TakeImage();
}

Image DrawHintBorder(int cardW, int cardH, int w, int h) {
    Canvas c(w, h);
    const float ox = (w - cardW) / 2.f, oy = (h - cardH) / 2.f;
    const float glow = std::min(ox, oy) * 2;
    const float r = cardW * 0.075f;
    // Wide faint strokes under narrow bright ones read as a glow, with no blur pass.
    const int layers = 6;
    for (int i = layers; i >= 1; --i) {
        c.NewPath();
        c.RoundedRect(ox, oy, cardW, cardH, r);
        c.SetColor({1, 0.80f, 0.22f, 0.16f});
        c.Stroke(glow * i / layers);
    }
    c.NewPath();
    c.RoundedRect(ox, oy, cardW, cardH, r);
    c.SetColor({1, 0.86f, 0.35f, 1});
    c.Stroke(std::max(2.f, cardW * 0.035f));
    c.NewPath();
    c.RoundedRect(ox, oy, cardW, cardH, r);
    c.SetColor({1, 0.98f, 0.85f, 1});
    c.Stroke(std::max(1.f, cardW * 0.012f));
    // Clear the inside so the card shows through untouched.
    const float in = std::max(1.f, cardW * 0.0175f);
    c.NewPath();
    c.RoundedRect(ox + in, oy + in, cardW - 2 * in, cardH - 2 * in, std::max(0.f, r - in));
    c.EraseFill();
    return c.TakeImage();
}

int ClampCardPx(int cardPx) {
    const int clamped = std::clamp(cardPx, kMinCardPx, kMaxCardPx);
    if (clamped != cardPx)
        plat::Log::Warn("art: card width " + std::to_string(cardPx) + " px out of range, using " +
                        std::to_string(clamped));
    return clamped;
}

// Small integer hash for the felt's grain: cheap and the same on every run.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

bool UsableSize(int w, int h, const char* what) {
    if (w > 0 && h > 0 && w <= 16384 && h <= 16384) return true;
    plat::Log::Warn(std::string("art: ") + what + " of " + std::to_string(w) + "x" + std::to_string(h) +
                    " px is not drawable");
    return false;
}

}  // namespace

int CardHeightPx(int cardPx) {
    return static_cast<int>(std::lround(cardPx * 1.4));
}

const char* BackName(int index) {
    return index >= 0 && index < kBackCount ? kBackNames[index] : "";
}

CardArt DrawCardArt(int cardPx) {
    CardArt art;
    art.cardPx = ClampCardPx(cardPx);
    art.cardHeightPx = CardHeightPx(art.cardPx);
    const int w = art.cardPx, h = art.cardHeightPx;
    const Image blank = BlankFace(w, h);
    for (int v = 0; v < kFaceCount; ++v) art.faces[v] = DrawFace(blank, v);
    for (int i = 0; i < kBackCount; ++i) art.backs[i] = DrawBack(blank, i);
    art.emptyStock = DrawEmptyStock(w, h);
    art.slotFrame = DrawSlotFrame(w, h);
    art.hintWidthPx = static_cast<int>(std::lround(w * 1.08));
    art.hintHeightPx = static_cast<int>(std::lround(h * 1.08));
    // Even margins on both sides keep the border centred on whole pixels.
    art.hintWidthPx += (art.hintWidthPx - w) % 2;
    art.hintHeightPx += (art.hintHeightPx - h) % 2;
    art.hintBorder = DrawHintBorder(w, h, art.hintWidthPx, art.hintHeightPx);
    return art;
}

Image Felt(int width, int height) {
    if (!UsableSize(width, height, "felt")) return Image();
    // Filled in one pass of our own: two full-window radial gradients through cairo cost several times
    // more on a large phone screen. Both gradients are tables over the distance from their centre, a
    // step of about two pixels on a large screen, which the grain hides.
    constexpr int kSteps = 1024;
    constexpr Color kStops[3] = {
        {0.12f, 0.50f, 0.26f, 1}, {0.06f, 0.38f, 0.19f, 1}, {0.03f, 0.24f, 0.12f, 1}};
    constexpr float kMidStop = 0.55f, kVignette = 0.35f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float diag = std::hypot(w, h);
    const float lightX = w / 2, lightY = h * 0.45f, lightR = diag * 0.6f;  // light, a little above centre
    const float shadeX = w / 2, shadeY = h / 2, shade0 = diag * 0.3f, shade1 = diag * 0.55f;
    std::array<std::array<float, 3>, kSteps> light;
    std::array<float, kSteps> shade;
    // No pixel is further than the diagonal from either centre.
    for (int i = 0; i < kSteps; ++i) {
        const float d = diag * i / (kSteps - 1);
        const float t = std::min(1.f, d / lightR);
        const Color col = t < kMidStop ? Mix(kStops[0], kStops[1], t / kMidStop)
                                       : Mix(kStops[1], kStops[2], (t - kMidStop) / (1 - kMidStop));
        light[i] = {col.r * 255, col.g * 255, col.b * 255};
        shade[i] = 1 - kVignette * std::clamp((d - shade0) / (shade1 - shade0), 0.f, 1.f);
    }
    const float toIndex = (kSteps - 1) / diag;
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = img.pixels.data() + static_cast<size_t>(y) * width;
        const float ly = (y + 0.5f - lightY) * (y + 0.5f - lightY),
                    sy = (y + 0.5f - shadeY) * (y + 0.5f - shadeY);
        for (int x = 0; x < width; ++x) {
            const float lx = x + 0.5f - lightX, sx = x + 0.5f - shadeX;
            const auto& rgb =
                light[std::min(kSteps - 1, static_cast<int>(std::sqrt(lx * lx + ly) * toIndex))];
            const float k = shade[std::min(kSteps - 1, static_cast<int>(std::sqrt(sx * sx + sy) * toIndex))];
            // A faint grain so large areas do not look like flat plastic.
            const float grain = static_cast<float>(Hash(static_cast<uint32_t>(y) * 73856093u ^ x) % 7) - 3;
            auto channel = [&](float v) {
                return static_cast<uint32_t>(std::clamp(v * k + grain + 0.5f, 0.f, 255.f));
            };
            row[x] = 0xFF000000u | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
        }
    }
    return img;
}

// ---------------------------------------------------------------------------------------------------------
// Icons, each in a unit square scaled to the size.

namespace {

void IconNewGame(Canvas& c) {
    // A card behind, tilted, and a front card with a plus cut out of it.
    c.Save();
    c.Translate(0.42f, 0.52f);
    c.Rotate(-0.28f);
    c.NewPath();
    c.RoundedRect(-0.2f, -0.3f, 0.4f, 0.56f, 0.06f);
    c.Stroke(0.07f);
    c.Restore();
    c.NewPath();
    c.RoundedRect(0.38f, 0.16f, 0.44f, 0.62f, 0.07f);
    c.Fill();
    c.NewPath();
    c.Rectangle(0.57f, 0.32f, 0.06f, 0.3f);
    c.Rectangle(0.45f, 0.44f, 0.3f, 0.06f);
    c.EraseFill();
}

void IconHint(Canvas& c) {
    // Glass of the bulb, narrowing into the neck.
    c.NewPath();
    c.MoveTo(0.40f, 0.66f);
    c.CurveTo(0.40f, 0.56f, 0.25f, 0.50f, 0.25f, 0.36f);
    c.CurveTo(0.25f, 0.21f, 0.37f, 0.11f, 0.5f, 0.11f);
    c.CurveTo(0.63f, 0.11f, 0.75f, 0.21f, 0.75f, 0.36f);
    c.CurveTo(0.75f, 0.50f, 0.60f, 0.56f, 0.60f, 0.66f);
    c.ClosePath();
    c.Fill();
    // Screw base.
    c.SetLineCap(plat::LineCap::Round);
    c.NewPath();
    c.MoveTo(0.41f, 0.75f);
    c.LineTo(0.59f, 0.75f);
    c.MoveTo(0.44f, 0.85f);
    c.LineTo(0.56f, 0.85f);
    c.Stroke(0.065f);
    // The glint is cut out of the glass so it reads at small sizes.
    c.NewPath();
    c.Save();
    c.Translate(0.40f, 0.30f);
    c.Rotate(-0.75f);
    c.Ellipse(0, 0, 0.07f, 0.03f);
    c.Restore();
    c.EraseFill();
}

void IconUndo(Canvas& c) {
    c.SetLineCap(plat::LineCap::Round);
    c.NewPath();
    c.MoveTo(0.34f, 0.38f);
    c.LineTo(0.55f, 0.38f);
    c.CurveTo(0.72f, 0.38f, 0.84f, 0.50f, 0.84f, 0.62f);
    c.CurveTo(0.84f, 0.74f, 0.72f, 0.84f, 0.55f, 0.84f);
    c.LineTo(0.40f, 0.84f);
    c.Stroke(0.11f);
    c.NewPath();
    c.MoveTo(0.12f, 0.38f);
    c.LineTo(0.40f, 0.16f);
    c.LineTo(0.40f, 0.60f);
    c.ClosePath();
    c.SetLineJoin(plat::LineJoin::Round);
    c.FillPreserve();
    c.Stroke(0.04f);
}

void Sparkle(Canvas& c, float cx, float cy, float r) {
    c.MoveTo(cx, cy - r);
    c.CurveTo(cx + r * 0.12f, cy - r * 0.12f, cx + r * 0.12f, cy - r * 0.12f, cx + r, cy);
    c.CurveTo(cx + r * 0.12f, cy + r * 0.12f, cx + r * 0.12f, cy + r * 0.12f, cx, cy + r);
    c.CurveTo(cx - r * 0.12f, cy + r * 0.12f, cx - r * 0.12f, cy + r * 0.12f, cx - r, cy);
    c.CurveTo(cx - r * 0.12f, cy - r * 0.12f, cx - r * 0.12f, cy - r * 0.12f, cx, cy - r);
    c.ClosePath();
}

void IconAutoWin(Canvas& c) {
    // The wand: a bar with a bright tip band.
    c.Save();
    c.Translate(0.40f, 0.60f);
    c.Rotate(-kPi / 4);
    c.NewPath();
    c.RoundedRect(-0.36f, -0.055f, 0.62f, 0.11f, 0.04f);
    c.Fill();
    c.NewPath();
    c.Rectangle(0.10f, -0.07f, 0.025f, 0.14f);
    c.EraseFill();
    c.Restore();
    c.NewPath();
    Sparkle(c, 0.72f, 0.26f, 0.19f);
    Sparkle(c, 0.38f, 0.17f, 0.09f);
    Sparkle(c, 0.86f, 0.60f, 0.08f);
    c.Fill();
}

void IconSettings(Canvas& c) {
    const int teeth = 8;
    const float ro = 0.43f, ri = 0.33f;
    c.NewPath();
    for (int i = 0; i < teeth; ++i) {
        const float a = i * 2 * kPi / teeth;
        const float hw = 0.2f;  // half the tooth's angle
        const float pts[4] = {a - hw * 1.25f, a - hw * 0.8f, a + hw * 0.8f, a + hw * 1.25f};
        const float rad[4] = {ri, ro, ro, ri};
        for (int k = 0; k < 4; ++k) {
            const float x = 0.5f + rad[k] * std::cos(pts[k]), y = 0.5f + rad[k] * std::sin(pts[k]);
            if (i == 0 && k == 0)
                c.MoveTo(x, y);
            else
                c.LineTo(x, y);
        }
        c.Arc(0.5f, 0.5f, ri, a + hw * 1.25f, a + 2 * kPi / teeth - hw * 1.25f);
    }
    c.ClosePath();
    c.Fill();
    c.NewPath();
    c.Circle(0.5f, 0.5f, 0.14f);
    c.EraseFill();
}

void IconBack(Canvas& c) {
    c.SetLineCap(plat::LineCap::Round);
    c.SetLineJoin(plat::LineJoin::Round);
    c.NewPath();
    c.MoveTo(0.60f, 0.18f);
    c.LineTo(0.28f, 0.50f);
    c.LineTo(0.60f, 0.82f);
    c.Stroke(0.13f);
}

Color Lighten(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
Color Darken(Color c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}

}  // namespace

Image DrawIcon(Icon icon, int sizePx) {
    if (!UsableSize(sizePx, sizePx, "icon")) return Image();
    Canvas c(sizePx, sizePx);
    c.Scale(static_cast<float>(sizePx), static_cast<float>(sizePx));
    c.SetColor(kWhite);
    switch (icon) {
        case Icon::NewGame:
            IconNewGame(c);
            break;
        case Icon::Hint:
            IconHint(c);
            break;
        case Icon::Undo:
            IconUndo(c);
            break;
        case Icon::AutoWin:
            IconAutoWin(c);
            break;
        case Icon::Settings:
            IconSettings(c);
            break;
        case Icon::Back:
            IconBack(c);
            break;
    }
    return c.TakeImage();
}

int PanelShadowPx(int width, int height) {
    return std::clamp(static_cast<int>(std::lround(std::min(width, height) * 0.04)), 2, 24);
}

Image Panel(int width, int height) {
    if (!UsableSize(width, height, "panel")) return Image();
    Canvas c(width, height);
    const float m = static_cast<float>(PanelShadowPx(width, height));
    const float bw = width - 2 * m, bh = height - 2 * m;
    const float r = std::min(bw, bh) * 0.07f;
    // Soft shadow: stacked translucent outlines growing outwards, a little lower than the body.
    for (int i = 6; i >= 1; --i) {
        const float g = m * i / 6;
        c.NewPath();
        c.RoundedRect(m - g, m - g + m * 0.35f, bw + 2 * g, bh + 2 * g - m * 0.35f, r + g);
        c.SetColor({0, 0, 0, 0.07f});
        c.Fill();
    }
    c.NewPath();
    c.RoundedRect(m, m, bw, bh, r);
    c.SetLinearGradient(0, m, 0, m + bh, {{0, {1, 0.995f, 0.97f, 1}}, {1, {0.97f, 0.93f, 0.85f, 1}}});
    c.FillPreserve();
    c.SetColor({0.78f, 0.68f, 0.50f, 1});
    c.Stroke(std::max(1.f, m * 0.2f));
    c.NewPath();
    const float in = std::max(2.f, m * 0.45f);
    c.RoundedRect(m + in, m + in, bw - 2 * in, bh - 2 * in, std::max(0.f, r - in));
    c.SetColor({0.85f, 0.74f, 0.52f, 0.55f});
    c.Stroke(std::max(0.8f, m * 0.1f));
    return c.TakeImage();
}

Image ButtonBg(int width, int height, Color color) {
    if (!UsableSize(width, height, "button")) return Image();
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float drop = std::max(1.f, h * 0.07f);
    const float r = std::min(w, h - drop) * 0.32f;
    // Darker base under the body gives the button its thickness.
    c.NewPath();
    c.RoundedRect(0.5f, drop, w - 1, h - drop - 0.5f, r);
    c.FillWith(Darken(color, 0.35f));
    c.NewPath();
    c.RoundedRect(0.5f, 0.5f, w - 1, h - drop - 0.5f, r);
    c.SetLinearGradient(0, 0, 0, h - drop, {{0, Lighten(color, 0.28f)}, {1, Darken(color, 0.06f)}});
    c.FillPreserve();
    c.SetColor(WithAlpha(Darken(color, 0.45f), color.a * 0.8f));
    c.Stroke(std::max(1.f, h * 0.025f));
    // Gloss across the upper half.
    c.NewPath();
    c.RoundedRect(w * 0.04f, h * 0.06f, w * 0.92f, (h - drop) * 0.42f, r * 0.8f);
    c.SetLinearGradient(0, h * 0.06f, 0, h * 0.06f + (h - drop) * 0.42f,
                        {{0, {1, 1, 1, 0.35f * color.a}}, {1, {1, 1, 1, 0.04f * color.a}}});
    c.Fill();
    return c.TakeImage();
}

Image BarStrip(int width, int height, bool top) {
    if (!UsableSize(width, height, "bar")) return Image();
    Canvas c(width, height);
    const float h = static_cast<float>(height);
    const float outer = top ? 0 : h, inner = top ? h : 0;
    c.SetLinearGradient(0, outer, 0, inner, {{0, {0, 0, 0, 0.58f}}, {1, {0, 0, 0, 0.38f}}});
    c.Paint();
    const float line = std::max(1.f, h * 0.025f);
    c.NewPath();
    c.Rectangle(0, top ? h - line : 0, static_cast<float>(width), line);
    c.FillWith({1, 1, 1, 0.14f});
    return c.TakeImage();
}

}  // namespace art
