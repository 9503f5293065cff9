// Draws the white play-screen icons (new game, hint, undo, auto-win, settings, back), each in a unit square
// scaled to the size.
#include <cmath>

#include "art/ArtInternal.h"
#include "art/CardArt.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Image;

namespace {

// Paints one of six symbols in coordinates from 0 to 1, with y growing downwards. DrawIcon checks
// the size, scales the canvas so that one unit is the whole picture, sets white once and calls the
// function for the chosen icon. Those functions set no colour themselves and give line widths in
// the same units. Details inside a solid shape are made by erasing, so the erasing has to follow
// the fill it cuts into.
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
    // The two bars cross at (0.60, 0.47), the centre of the front card. Erasing here also removes
    // any part of the tilted card's outline under the plus.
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
    // The ellipse is added to the path while the canvas is moved and turned, but erased after
    // Restore. This relies on the path keeping the places its points had when they were added.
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
    // The shaft begins at x = 0.34, inside the arrowhead whose base is at 0.40, so the head hides
    // this round cap and only the tail's cap shows.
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
    // The path is kept after the fill so that the thin stroke with round joins can soften the
    // head's three corners.
    c.FillPreserve();
    c.Stroke(0.04f);
}

// Only adds a closed four-pointed outline to the current path; the caller starts the path and
// fills it, so several can share one fill. Both control points of a side lie 0.12 r from the
// centre lines, which pulls the sides inwards: halfway along, a side is about 0.215 r from either
// line.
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
    // The cut is 0.14 tall against the bar's 0.11, so it goes right through and separates the tip
    // from the stick.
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
        // A tooth is 0.25 radians to each side at its root and 0.16 at its top, so its flanks
        // slope.
        const float pts[4] = {a - hw * 1.25f, a - hw * 0.8f, a + hw * 0.8f, a + hw * 1.25f};
        const float rad[4] = {ri, ro, ro, ri};
        for (int k = 0; k < 4; ++k) {
            const float x = 0.5f + rad[k] * std::cos(pts[k]), y = 0.5f + rad[k] * std::sin(pts[k]);
            if (i == 0 && k == 0)
                c.MoveTo(x, y);
            else
                c.LineTo(x, y);
        }
        // The arc fills the valley up to the next tooth's first point. Teeth are 0.785 radians
        // apart, so it runs from a + 0.25 to a + 0.535, and the eighth arc ends where the outline
        // began.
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

}  // namespace art
