// Draws the court pictures: twelve figures, each with its own pose, dress and attribute, in the
// colours of its suit, inside the framed panel of a double-ended court card.
#include "art/CourtArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtInternal.h"
#include "art/CourtParts.h"
#include "art/Pips.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

namespace {

// The picture is drawn in units of the card width around the card centre, y down; the upper end is drawn
// once and laid down again turned by half a turn.
constexpr float kFrameX = 0.40f;   // half width of the frame
constexpr float kFrameY = 0.602f;  // half height of the frame
constexpr float kNotchX = -0.17f;  // the frame leaves the corner indices free
constexpr float kNotchY = -0.294f;
// The divider between the two ends runs diagonally through the centre: y = -kSlant * x.
constexpr float kSlant = 0.25f;

// The frame's outline, moved inward by `in`: a rectangle with the corner indices' notches cut out.
void FramePath(Canvas& c, float in = 0) {
    c.MoveTo(kNotchX + in, -kFrameY + in);
    c.LineTo(kFrameX - in, -kFrameY + in);
    c.LineTo(kFrameX - in, -kNotchY - in);
    c.LineTo(-kNotchX - in, -kNotchY - in);
    c.LineTo(-kNotchX - in, kFrameY - in);
    c.LineTo(-kFrameX + in, kFrameY - in);
    c.LineTo(-kFrameX + in, kNotchY + in);
    c.LineTo(kNotchX + in, kNotchY + in);
    c.ClosePath();
}

// The panel's ground: warm paper with a fine diagonal hatching, lighter towards the figure's head.
void Field(Canvas& c, const CourtLook& k, float lw) {
    c.NewPath();
    c.Rectangle(-kFrameX, -kFrameY, 2 * kFrameX, 2 * kFrameY);
    c.SetLinearGradient(0, -kFrameY, 0, 0.1f, {{0, {1, 0.98f, 0.90f, 1}}, {1, {0.98f, 0.90f, 0.72f, 1}}});
    c.Fill();
    c.NewPath();
    for (float d = -kFrameY - 2 * kFrameX; d < 0.15f; d += 0.045f) {
        c.MoveTo(-kFrameX, d);
        c.LineTo(kFrameX, d + 2 * kFrameX);
    }
    c.SetColor(WithAlpha(Mix(k.accent, kCourtLine, 0.3f), 0.16f));
    c.Stroke(lw * 0.8f);
}

void CourtHalf(Canvas& c, int rank, int suit, float unitPx) {
    CourtLook k = LookFor(rank, suit);
    k.cardPx = unitPx;
    const float lw = std::max(0.7f / unitPx, 0.009f);
    Field(c, k, lw);
    // Back to front: what is carried behind the figure, the body and arms, the attribute in the fist,
    // the fist closed over it, then the head.
    Body(c, k, lw);
    Arms(c, k, lw);
    DrawAttribute(c, k, lw);
    Hands(c, k, lw);
    DrawKeepsake(c, k, lw);
    Head(c, k, lw);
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
    // Both ends show the same half figure, so it is drawn once, unclipped, and laid down twice. Its
    // canvas reaches only a little below the divider's lowest point: nothing further down is shown.
    const int rows =
        std::min(static_cast<int>(h), static_cast<int>(std::ceil(h / 2 + (kFrameX * kSlant + 0.02f) * w)));
    Canvas half(static_cast<int>(w), rows);
    half.Translate(w / 2, h / 2);
    half.Scale(w, w);
    CourtHalf(half, rank, suit, w);
    const Image& figure = half.image();
    c.Save();
    c.Translate(w / 2, h / 2);
    c.Scale(w, w);
    const float lw = std::max(0.7f / w, 0.009f);
    for (int end = 0; end < 2; ++end) {
        c.Save();
        if (end == 1) c.Rotate(kPi);
        ClipToHalf(c);
        c.DrawImage(figure, -0.5f, -h / w / 2, 1, rows / w);
        c.Restore();
    }
    // Divider and frame drawn over both halves: a gold band in dark edges, and a double frame line.
    c.NewPath();
    c.MoveTo(-kFrameX, kFrameX * kSlant);
    c.LineTo(kFrameX, -kFrameX * kSlant);
    c.SetColor(kCourtLine);
    c.StrokePreserve(lw * 3.2f);
    c.SetColor(kCourtGold);
    c.Stroke(lw * 1.4f);
    c.SetLineJoin(plat::LineJoin::Miter);
    c.NewPath();
    FramePath(c);
    c.SetColor(SuitColor(suit));
    c.Stroke(std::max(1.2f / w, 0.016f));
    c.NewPath();
    FramePath(c, 0.02f);
    c.SetColor(WithAlpha(kDarkGold, 0.8f));
    c.Stroke(lw * 0.9f);
    c.Restore();
}

}  // namespace art
