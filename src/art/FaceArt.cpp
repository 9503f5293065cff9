// Draws the card faces: the blank card, the corner indices, the pips of the number cards and the aces.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "art/ArtInternal.h"
#include "art/CourtArt.h"
#include "art/Pips.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

const char* const kRankText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

namespace {

// Paper and its edge.
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kEdge{0.58f, 0.58f, 0.60f, 1};

// Corner index geometry as fractions of the card: it must stay inside the top 27 % and left 33 %, which are
// all that shows of an overlapped tableau card and of a fanned waste card.
constexpr float kIndexCx = 0.14f;      // centre of the index column, of width
constexpr float kIndexTop = 0.026f;    // of height
constexpr float kIndexRankH = 0.135f;  // ink height of the rank, of height
constexpr float kIndexGap = 0.016f;    // of height
constexpr float kIndexPipH = 0.09f;    // of height
constexpr float kIndexRight = 0.305f;  // nothing of the index reaches further right, of width

void CardShape(Canvas& c, float w, float h) {
    const float edge = std::max(1.f, w / 90.f);
    c.NewPath();
    c.RoundedRect(edge / 2, edge / 2, w - edge, h - edge, w * 0.075f);
}

// The "10" set tight, its ink starting where a centred digit's ink starts, so it keeps the same margin
// from the edge; it may run further right and is narrowed only if it would leave the visible corner.
void TenIndex(Canvas& c, float cx, float cy, float px, float w) {
    const plat::TextMetrics one = c.MeasureText("1", px, true), zero = c.MeasureText("0", px, true);
    const plat::TextMetrics digit = c.MeasureText("9", px, true);
    const float left = cx - digit.inkWidth / 2;
    const float gap = px * 0.04f;
    const float natural = one.inkWidth + gap + zero.inkWidth;
    const float room = kIndexRight * w - left;
    const float sx = natural > room ? room / natural : 1.f;
    const float baseline = cy - (zero.inkTop + zero.inkHeight / 2);
    c.Save();
    c.Translate(left, baseline);
    c.Scale(sx, 1);
    c.DrawText("1", -one.inkLeft, 0, px, true);
    c.DrawText("0", one.inkWidth + gap - zero.inkLeft, 0, px, true);
    c.Restore();
}

void CornerIndex(Canvas& c, int rank, int suit, float w, float h) {
    const Color ink = SuitColor(suit);
    const float rankH = kIndexRankH * h;
    // DejaVu Sans Bold capitals are about 0.73 em tall.
    const float px = rankH / 0.73f;
    const float cx = kIndexCx * w;
    const float rankCy = (kIndexTop * h) + rankH / 2;
    c.SetColor(ink);
    if (rank == 9)
        TenIndex(c, cx, rankCy, px, w);
    else
        c.DrawTextCentered(kRankText[rank], cx, rankCy, px, true, 2 * (kIndexRight * w - cx));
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
    // The outer columns keep clear of the corner signs beside the top and bottom rows.
    const float pipH = 0.175f * w * (count >= 9 ? 0.9f : 1.f);
    const float colX[3] = {0.34f * w, 0.5f * w, 0.66f * w};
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

}  // namespace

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

}  // namespace art
