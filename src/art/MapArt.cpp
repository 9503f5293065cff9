// Draws the arcade map's medallions, board and glyphs and the card-back chooser's marks.
#include "art/MapArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtInternal.h"
#include "art/CardArt.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

namespace {

// A padlock centred on (cx, cy), s across: a shackle above a rounded body with a keyhole.
void Padlock(Canvas& c, float cx, float cy, float s, Color body, Color shackle) {
    // The shackle goes down first so that the body can cover the ends of its legs: they stop at cy
    // + 0.02 s, while the body starts at cy - 0.04 s.
    c.SetLineCap(plat::LineCap::Round);
    c.NewPath();
    // With y down, the angles from pi to 2 pi run over the top from left to right. The arc
    // therefore ends above the right leg and joins it directly, while the left leg needs its own
    // MoveTo.
    c.Arc(cx, cy - s * 0.12f, s * 0.22f, kPi, 2 * kPi);
    c.LineTo(cx + s * 0.22f, cy + s * 0.02f);
    c.MoveTo(cx - s * 0.22f, cy - s * 0.12f);
    c.LineTo(cx - s * 0.22f, cy + s * 0.02f);
    c.SetColor(shackle);
    c.Stroke(s * 0.09f);
    c.NewPath();
    c.RoundedRect(cx - s * 0.34f, cy - s * 0.04f, s * 0.68f, s * 0.5f, s * 0.08f);
    c.SetLinearGradient(0, cy - s * 0.04f, 0, cy + s * 0.46f,
                        {{0, body}, {1, Mix(body, {0, 0, 0, 1}, 0.25f)}});
    c.Fill();
    c.NewPath();
    c.Circle(cx, cy + s * 0.17f, s * 0.07f);
    // The slot starts at the circle's centre, so the two overlap into one keyhole. It ends at cy +
    // 0.32 s, inside the body's lower edge at cy + 0.46 s.
    c.Rectangle(cx - s * 0.03f, cy + s * 0.17f, s * 0.06f, s * 0.15f);
    c.FillWith({0.18f, 0.16f, 0.14f, 0.9f});
}

// A white tick about (cx, cy), 0.62 s wide and 0.44 s tall. The stroke width is separate from s so
// that callers can set a minimum in pixels and keep small ticks legible. It needs a darker disc
// painted beneath it.
void Tick(Canvas& c, float cx, float cy, float s, float width) {
    c.SetLineCap(plat::LineCap::Round);
    c.SetLineJoin(plat::LineJoin::Round);
    c.NewPath();
    c.MoveTo(cx - s * 0.3f, cy);
    c.LineTo(cx - s * 0.08f, cy + s * 0.22f);
    c.LineTo(cx + s * 0.32f, cy - s * 0.22f);
    c.SetColor(kWhite);
    c.Stroke(width);
}

}  // namespace

// Paints back to front: shadow, rim, face, gloss, then the padlock if locked. `open` changes only
// the colours and the padlock, so both states share one outline and can replace each other in
// place.
Image LevelMedal(int sizePx, bool open) {
    if (!UsableSize(sizePx, sizePx, "level medal")) return Image();
    Canvas c(sizePx, sizePx);
    // The centre sits a little above the middle to leave room for the shadow. At 100 px the rim
    // spans y 4 to 92 and the shadow ends at 95.5, still inside the image.
    const float s = static_cast<float>(sizePx), cx = s / 2, cy = s * 0.48f, r = s * 0.44f;
    c.NewPath();  // drop shadow
    c.Circle(cx, cy + s * 0.035f, r);
    c.FillWith({0, 0, 0, 0.3f});
    c.NewPath();  // rim
    c.Circle(cx, cy, r);
    if (open)
        c.SetLinearGradient(0, cy - r, 0, cy + r, {{0, {1, 0.9f, 0.5f, 1}}, {1, {0.72f, 0.48f, 0.08f, 1}}});
    else
        c.SetLinearGradient(0, cy - r, 0, cy + r,
                            {{0, {0.72f, 0.74f, 0.76f, 1}}, {1, {0.42f, 0.44f, 0.47f, 1}}});
    c.Fill();
    // The face leaves a ring of the rim showing, about 0.07 s wide, or 7 px at 100 px.
    const float ri = r * 0.84f;
    c.NewPath();  // face
    c.Circle(cx, cy, ri);
    // The gradient starts half a face radius up and to the left of the centre, so both faces look
    // lit from the upper left.
    if (open)
        c.SetRadialGradient(cx - ri * 0.3f, cy - ri * 0.4f, 0, cx, cy, ri,
                            {{0, {0.36f, 0.72f, 0.46f, 1}}, {1, {0.06f, 0.36f, 0.20f, 1}}});
    else
        c.SetRadialGradient(cx - ri * 0.3f, cy - ri * 0.4f, 0, cx, cy, ri,
                            {{0, {0.46f, 0.50f, 0.55f, 1}}, {1, {0.24f, 0.27f, 0.31f, 1}}});
    c.Fill();
    c.NewPath();  // gloss on the upper half
    c.Ellipse(cx, cy - ri * 0.45f, ri * 0.7f, ri * 0.38f);
    c.FillWith({1, 1, 1, 0.12f});
    // The padlock reaches 0.385 of its size above its anchor and 0.46 below. Raising it by 0.02 s
    // makes up for that: half the difference, at a size of 0.5 s, is about 0.019 s.
    if (!open) Padlock(c, cx, cy - s * 0.02f, s * 0.5f, {0.86f, 0.80f, 0.62f, 1}, {0.80f, 0.82f, 0.84f, 1});
    return c.TakeImage();
}

Image PlayedBadge(int sizePx) {
    if (!UsableSize(sizePx, sizePx, "played badge")) return Image();
    Canvas c(sizePx, sizePx);
    const float s = static_cast<float>(sizePx);
    c.NewPath();
    c.Circle(s / 2, s / 2, s * 0.45f);
    // Half the outline lies outside the circle, so the disc reaches 0.48 s from the centre, short
    // of the edge at 0.5 s.
    c.FillAndStroke({0.93f, 0.66f, 0.12f, 1}, {0.55f, 0.33f, 0.02f, 1}, std::max(1.f, s * 0.06f));
    Tick(c, s / 2, s / 2, s * 0.8f, std::max(1.5f, s * 0.13f));
    return c.TakeImage();
}

Image MapBoard(int w, int h, const std::vector<plat::Vec2>& stops) {
    if (!UsableSize(w, h, "map board")) return Image();
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // The margin also sets the shadow's offset. For W = 1000, m is 20: the body spans y 20 to H -
    // 24 and the shadow 32 to H - 12, so both fit in the image.
    const float m = std::max(4.f, W * 0.02f), r = W * 0.05f;
    c.NewPath();  // the board's shadow and body
    c.RoundedRect(m, m * 1.6f, W - 2 * m, H - 2.2f * m, r);
    c.FillWith({0, 0, 0, 0.28f});
    c.NewPath();
    c.RoundedRect(m, m, W - 2 * m, H - 2.2f * m, r);
    c.SetLinearGradient(0, m, 0, H - m, {{0, {0.96f, 0.91f, 0.78f, 1}}, {1, {0.88f, 0.80f, 0.62f, 1}}});
    c.FillPreserve();
    c.SetColor({0.55f, 0.40f, 0.18f, 1});
    c.Stroke(std::max(1.5f, W * 0.006f));
    // The trail: a soft road under a dashed line, bending smoothly between the stops.
    if (stops.size() >= 2) {
        // Builds the path afresh for each of the two strokes below. It reads stops[0], so it must
        // stay behind the size check.
        auto road = [&] {
            c.NewPath();
            c.MoveTo(stops[0].x, stops[0].y);
            for (size_t i = 1; i < stops.size(); ++i) {
                const plat::Vec2 a = stops[i - 1], b = stops[i];
                const float my = (a.y + b.y) / 2;
                // Stops less than a pixel apart in height count as one row and are joined
                // straight. Otherwise each control point keeps its stop's height and moves 0.07 W
                // towards the side that stop is on. With W = 1000, stops at (900, 200) and (900,
                // 400) get controls at x = 970, and the trail bulges right to about 952.
                if (std::fabs(a.y - b.y) < 1)
                    c.LineTo(b.x, b.y);
                else  // a turn at the end of a row: out and round, like a switchback
                    c.CurveTo(a.x + (a.x < W / 2 ? -1 : 1) * W * 0.07f, a.y,
                              b.x + (b.x < W / 2 ? -1 : 1) * W * 0.07f, my + (b.y - my), b.x, b.y);
            }
        };
        c.SetLineCap(plat::LineCap::Round);
        c.SetLineJoin(plat::LineJoin::Round);
        road();
        c.SetColor({0.70f, 0.56f, 0.34f, 0.55f});
        c.Stroke(W * 0.05f);
        road();
        // For W = 1000 the dashes are 18 px on and 22 off. The round caps of the 8 px line add 4
        // px at each end, so the visible gap is about 14 px.
        c.SetDash({W * 0.018f, W * 0.022f});
        c.SetColor({0.45f, 0.30f, 0.12f, 0.85f});
        c.Stroke(std::max(1.5f, W * 0.008f));
        // Clears the dashes so that a stroke added after the trail would be solid.
        c.SetDash({});
    }
    return c.TakeImage();
}

Image MiniMapDot(int sizePx, bool active) {
    if (!UsableSize(sizePx, sizePx, "mini-map dot")) return Image();
    Canvas c(sizePx, sizePx);
    const float s = static_cast<float>(sizePx);
    c.NewPath();
    // The lit dot is also larger, 0.88 of the square against 0.6, so the page in view stands out
    // by size as well as colour.
    if (active) {
        c.Circle(s / 2, s / 2, s * 0.44f);
        c.SetRadialGradient(s * 0.4f, s * 0.35f, 0, s / 2, s / 2, s * 0.44f,
                            {{0, {1, 0.95f, 0.65f, 1}}, {1, {0.85f, 0.58f, 0.1f, 1}}});
        c.FillPreserve();
        c.SetColor({0.45f, 0.28f, 0.02f, 1});
        c.Stroke(std::max(1.f, s * 0.08f));
    } else {
        c.Circle(s / 2, s / 2, s * 0.3f);
        c.FillAndStroke({1, 1, 1, 0.25f}, {1, 1, 1, 0.7f}, std::max(1.f, s * 0.08f));
    }
    return c.TakeImage();
}

Image ArrowGlyph(int sizePx, bool left) {
    if (!UsableSize(sizePx, sizePx, "arrow")) return Image();
    Canvas c(sizePx, sizePx);
    // d mirrors the chevron about the middle. At 100 px the left arrow has its tip at x = 32 and
    // its ends at 64; the right one has them at 68 and 36.
    const float s = static_cast<float>(sizePx), d = left ? 1.f : -1.f;
    c.SetLineCap(plat::LineCap::Round);
    c.SetLineJoin(plat::LineJoin::Round);
    c.NewPath();
    c.MoveTo(s / 2 + d * s * 0.14f, s * 0.2f);
    c.LineTo(s / 2 - d * s * 0.18f, s * 0.5f);
    c.LineTo(s / 2 + d * s * 0.14f, s * 0.8f);
    c.SetColor(kWhite);
    c.Stroke(s * 0.14f);
    return c.TakeImage();
}

Image LikeGlyph(int sizePx) {
    if (!UsableSize(sizePx, sizePx, "like")) return Image();
    Canvas c(sizePx, sizePx);
    const float s = static_cast<float>(sizePx);
    c.NewPath();
    c.MoveTo(s * 0.5f, s * 0.84f);
    // The outline runs from the bottom tip up the left side, through the notch at (0.5, 0.3) and
    // down the right. The last two curves mirror the first two, with each x replaced by 1 - x, so
    // a change on one side needs its twin on the other.
    c.CurveTo(s * 0.12f, s * 0.58f, s * 0.06f, s * 0.36f, s * 0.2f, s * 0.22f);
    c.CurveTo(s * 0.32f, s * 0.1f, s * 0.46f, s * 0.16f, s * 0.5f, s * 0.3f);
    c.CurveTo(s * 0.54f, s * 0.16f, s * 0.68f, s * 0.1f, s * 0.8f, s * 0.22f);
    c.CurveTo(s * 0.94f, s * 0.36f, s * 0.88f, s * 0.58f, s * 0.5f, s * 0.84f);
    c.ClosePath();
    c.FillWith(kWhite);
    return c.TakeImage();
}

Image CardBackPicture(int index, int widthPx) {
    // The width is clamped to the card limits, so the picture can be wider or narrower than asked.
    // Lay it out by the image's own size.
    const int w = std::clamp(widthPx, kMinCardPx, kMaxCardPx);
    const int h = CardHeightPx(w);
    if (index < 0 || index >= kBackCount || !UsableSize(w, h, "card back")) return Image();
    return DrawBack(BlankFace(w, h), index);
}

Image ChosenMark(int w, int h) {
    if (!UsableSize(w, h, "chosen mark")) return Image();
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h), lw = std::max(3.f, W * 0.05f);
    c.NewPath();
    // The frame is inset by half its line width so that the whole stroke lands inside the image.
    // For W = 200 the line is 10 px and its centre runs 5 px from the edge.
    c.RoundedRect(lw / 2, lw / 2, W - lw, H - lw, W * 0.08f);
    c.SetColor({1, 0.82f, 0.25f, 1});
    c.Stroke(lw);
    // The badge centre lies 0.62 b from the top and right edges. The disc takes 0.5 b and the rest
    // leaves room for its rim: for W = 200, b is 60 and the centre is (162.8, 37.2).
    const float b = W * 0.3f, bx = W - b * 0.62f, by = b * 0.62f;
    c.NewPath();
    c.Circle(bx, by, b / 2);
    c.FillAndStroke({0.09f, 0.52f, 0.27f, 1}, {1, 0.86f, 0.4f, 1}, std::max(1.5f, b * 0.08f));
    Tick(c, bx, by, b * 0.75f, std::max(2.f, b * 0.12f));
    return c.TakeImage();
}

Image LockVeil(int w, int h) {
    if (!UsableSize(w, h, "lock veil")) return Image();
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    c.NewPath();
    c.RoundedRect(0, 0, W, H, W * 0.07f);
    c.FillWith({0.05f, 0.06f, 0.08f, 0.62f});
    // The lock is sized from the width alone. A 200 x 280 card gets an 84 px padlock on a dark
    // disc of radius 52, a little above the card's middle.
    const float s = W * 0.42f;
    c.NewPath();
    c.Circle(W / 2, H * 0.42f, s * 0.62f);
    c.FillWith({0, 0, 0, 0.35f});
    Padlock(c, W / 2, H * 0.42f - s * 0.04f, s, {0.95f, 0.82f, 0.45f, 1}, {0.86f, 0.88f, 0.9f, 1});
    return c.TakeImage();
}

}  // namespace art
