// Draws the nine card backs: each pattern in a rounded panel on the white card, with a thin inner frame.
#include <algorithm>
#include <cmath>

#include "art/ArtInternal.h"
#include "art/CardArt.h"
#include "art/Pips.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

namespace {

// Builds a card back in two layers: DrawBack sizes a panel from the blank card, has one pattern
// function fill a separate canvas, shades that canvas and copies it through a rounded clip onto a
// copy of the blank. The pattern functions share no state; each takes the canvas and this struct,
// in card pixels, and derives its steps and line widths from the panel. They may draw past the
// panel because the clip trims them. One index selects the entry in kBackPatterns, kBackNames and
// kBackFrame, so the three tables must keep the same order.
struct BackArea {
    // Top left corner, size and corner radius of the panel: on a 200 x 280 card the margin is 13,
    // so x = y = 13, w = 174, h = 254 and r = 9.
    float x, y, w, h, r;
    float frame;  // inset of the thin inner frame from the panel's edge
};

// Only adds to the current path, so that Stars can gather a whole grid into one fill. The vertices
// alternate between r and r * inner, starting straight up at -kPi / 2 because y grows downwards; 5
// points give 10 vertices, 36 degrees apart.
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
    // Each line moves a.h sideways over the full height and so lies at 45 degrees. Starting a.h to
    // the left brings in the lines that enter through the left edge; from 0 on, the corners on
    // that side would stay bare.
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
            // For row -1, row % 2 is -1, which still counts as true, so the row above the panel is
            // shifted like the other odd ones.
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
    // Suits go clockwise from the top: 0 above the centre, 1 right, 2 below, 3 left.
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
        // Rows lie half a diamond apart and odd ones are shifted by half a width, so the diamonds
        // interlock without gaps. Starting at -1 and running past the far edges supplies the cut
        // diamonds along the border.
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
        // Rows alternate in pairs: 0 and 1 light, 2 and 3 left dark. The + 4 keeps negative rows
        // in step: -1 % 4 is -1, which becomes 3 and stays dark.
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
    // A light jade ground with deep green and white waves: green, yet clearly apart from the felt.
    c.SetLinearGradient(0, a.y, 0, a.y + a.h, {{0, {0.56f, 0.86f, 0.70f, 1}}, {1, {0.36f, 0.72f, 0.55f, 1}}});
    c.Paint();
    const float step = a.h / 14;
    const float amp = step * 0.42f;
    const float period = a.w / 3;
    for (int i = -1; i * step < a.h + step; ++i) {
        const float y0 = a.y + i * step;
        c.NewPath();
        c.MoveTo(a.x - period, y0);
        for (float x = a.x - period; x < a.x + a.w + period; x += period) {
            // Both control points coincide, so the curve rises to three quarters of their height:
            // 0.75 * 1.3 * amp is about 0.98 amp. The second curve mirrors it downwards, and
            // together they make one period.
            c.CurveTo(x + period * 0.25f, y0 - amp * 1.3f, x + period * 0.25f, y0 - amp * 1.3f,
                      x + period / 2, y0);
            c.CurveTo(x + period * 0.75f, y0 + amp * 1.3f, x + period * 0.75f, y0 + amp * 1.3f, x + period,
                      y0);
        }
        c.SetColor(i % 2 ? Color{1, 1, 0.96f, 0.85f} : Color{0.02f, 0.30f, 0.18f, 0.9f});
        c.Stroke(std::max(0.8f, step * (i % 2 ? 0.22f : 0.30f)));
    }
}

void Stars(Canvas& c, const BackArea& a) {
    // The radius of 0.7 a.h reaches beyond the corners, so the shade keeps changing up to them: on
    // a 174 x 254 panel they lie 154 from the centre and the radius is 178.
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
    // The same grid with the shift swapped, which sets each dot halfway between two stars of its
    // row.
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
            // The outer ring's 16 petals stand 22.5 degrees apart. The inner ring's 8 stand 45
            // apart and are turned by kPi / 8, 22.5 degrees, so they lie along every second outer
            // petal.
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
        // The circles are centred on the panel's corners; the clip in DrawBack leaves about a
        // quarter of each.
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
    // Long enough for the rays to pass the corners, which lie about 0.6 a.h from the centre. The
    // skipped odd rays are the ground showing through.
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
    // Stays inside the star, whose inner corners lie at 0.2 * 0.62 = 0.124 of the panel's width.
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
    // A scale is r deep but the rows are 0.75 r apart, so each row overlaps the lowest quarter of
    // the one above. That is why fill, outline and rim are finished for one row before the next
    // begins; a single path per layer would lose the overlap.
    for (float y = a.y - r; y < a.y + a.h + r; y += r * 0.75f, ++row) {
        const float x0 = a.x - 2 * r + (row % 2 ? r : 0);
        c.NewPath();
        for (float x = x0; x < a.x + a.w + 2 * r; x += 2 * r) {
            // Arc joins on from the current point, so the move to its start keeps the scales
            // apart.
            c.MoveTo(x + r, y);
            c.Arc(x, y, r, 0, kPi);
            c.ClosePath();
        }
        c.SetColor({0.06f, 0.58f, 0.56f, 1});
        c.FillPreserve();
        c.SetColor({0.01f, 0.22f, 0.24f, 1});
        c.Stroke(lw);
        // The rim is an open arc at 0.78 r that stops 0.3 radians short of the flat top at either
        // end.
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
            // The opacity grows outwards from 0.47 to 0.95, so each arc needs a path and stroke of
            // its own.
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
        // Half widths of 0.28, 0.20 and 0.12 of the panel; only the innermost diamond is filled.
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
    // Whole flowers only, in staggered rows fitted inside the inner frame: three in a full row, two in
    // a shifted one.
    const float inset = a.frame;
    const float fx = a.x + inset, fy = a.y + inset, fw = a.w - 2 * inset, fh = a.h - 2 * inset;
    const float step = fw / 3;
    const float reach = step * 0.44f;  // a flower's leaves reach this far from its centre
    const float x0 = fx + (fw - 2 * step) / 2;
    // As many rows as fit about 0.8 step apart, but at least 2, since rowStep divides by rows - 1.
    // On a 200 x 280 card fh = 240, step = 53.3 and reach = 23.5: 193 / 42.7 gives 4, plus 1 makes
    // 5 rows, which rowStep then spreads 47.5 apart.
    const int rows = std::max(2, static_cast<int>((fh - 2 * reach) / (step * 0.8f)) + 1);
    const float rowStep = (fh - 2 * reach - step * 0.06f) / (rows - 1);
    auto each = [&](auto&& draw) {
        for (int row = 0; row < rows; ++row) {
            const float y = fy + reach + step * 0.03f + row * rowStep;
            if (row % 2)
                for (int k = 0; k < 2; ++k) draw(x0 + step / 2 + k * step, y);
            else
                for (int k = 0; k < 3; ++k) draw(x0 + k * step, y);
        }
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
    // Turned by 45 degrees, the leaves show between the petals. Their tips end at 0.29 + 0.12 =
    // 0.41 step, within reach.
    each([&](float x, float y) { turned(x, y, kPi / 4, step * 0.29f, step * 0.12f, step * 0.05f); });
    c.FillWith({0.30f, 0.55f, 0.25f, 0.9f});
    c.NewPath();
    each([&](float x, float y) { turned(x, y, 0, step * 0.16f, step * 0.16f, step * 0.1f); });
    c.FillAndStroke({1, 0.80f, 0.85f, 1}, {0.85f, 0.35f, 0.5f, 1}, std::max(0.6f, a.w * 0.006f));
    c.NewPath();
    each([&](float x, float y) { c.Circle(x, y, step * 0.065f); });
    c.FillWith({1, 0.82f, 0.3f, 1});
}

// Raising kBackCount without a new entry here leaves a null pointer for that index, which DrawBack
// would call.
void (*const kBackPatterns[kBackCount])(Canvas&, const BackArea&) = {
    Lattice, Diamonds, Waves, Stars, Rosette, Sunburst, Scales, ArtDeco, Floral};

const char* const kBackNames[kBackCount] = {"Lattice",  "Diamonds", "Waves", "Stars", "Rosette",
                                            "Sunburst", "Scales",   "Deco",  "Floral"};

// Colour of the thin frame drawn just inside each back's pattern panel.
constexpr Color kBackFrame[kBackCount] = {
    {1, 0.9f, 0.85f, 1},    {0.85f, 0.92f, 1, 1},     {0.8f, 1, 0.88f, 1},
    {1, 0.88f, 0.45f, 1},   {0.92f, 0.76f, 0.36f, 1}, {1, 0.92f, 0.6f, 1},
    {0.7f, 0.98f, 0.9f, 1}, {0.86f, 0.70f, 0.34f, 1}, {1, 0.82f, 0.3f, 1}};

}  // namespace

// index goes into the tables unchecked and must be 0 to kBackCount - 1.
Image DrawBack(const Image& blank, int index) {
    // The copy leaves the blank free for the other backs. The braces matter: Canvas
    // c(Image(blank)) would declare a function.
    Canvas c{Image(blank)};
    const float w = static_cast<float>(blank.width), h = static_cast<float>(blank.height);
    const float m = std::max(2.f, w * 0.065f);
    const BackArea a{m, m, w - 2 * m, h - 2 * m, w * 0.045f, std::max(2.f, w * 0.035f)};
    // The pattern is drawn unclipped on its own canvas and laid into the rounded panel in one go:
    // clipping every stroke of it would cost several times more.
    Canvas pattern(blank.width, blank.height);
    kBackPatterns[index](pattern, a);
    // Soft light from the upper left gives the panel some depth.
    pattern.SetLinearGradient(a.x, a.y, a.x + a.w, a.y + a.h,
                              {{0, {1, 1, 1, 0.16f}}, {0.45f, {1, 1, 1, 0}}, {1, {0, 0, 0, 0.2f}}});
    // Shading the pattern before it is laid in keeps the white border unshaded.
    pattern.Paint();
    c.Save();
    c.NewPath();
    c.RoundedRect(a.x, a.y, a.w, a.h, a.r);
    c.Clip();
    c.DrawImage(pattern.image(), 0, 0, w, h);
    // The clip has to go before the panel's edge is stroked, or it would cut off the outer half of
    // that line.
    c.Restore();
    const float lw = std::max(0.8f, w * 0.012f);
    const float inset = a.frame;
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

// Gives an empty string, not null, for an index outside the table.
const char* BackName(int index) {
    return index >= 0 && index < kBackCount ? kBackNames[index] : "";
}

}  // namespace art
