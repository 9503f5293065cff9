// Draws the pictures of the piles themselves: the empty stock, the frame of an empty pile and the hint glow.
#include <algorithm>
#include <cmath>

#include "art/ArtInternal.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Image;

namespace {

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

}  // namespace

// The table shows this picture tinted at 20 % opacity, so it can only lighten or darken the felt by a fifth:
// a dark well under a bold white sign, each stroke ringed in black, gives the most contrast that allows.
Image DrawEmptyStock(int w, int h) {
    Canvas c(w, h);
    const float lw = std::max(1.5f, w * 0.04f);
    c.NewPath();
    c.RoundedRect(lw / 2 + 0.5f, lw / 2 + 0.5f, w - lw - 1, h - lw - 1, w * 0.075f);
    c.SetColor({0, 0, 0, 0.9f});
    c.FillPreserve();
    c.SetColor(kWhite);
    c.Stroke(lw);
    const float arrowW = std::max(2.f, w * 0.1f);
    c.SetColor({0, 0, 0, 1});
    RecycleArrow(c, w / 2.f, h / 2.f, w * 0.24f, arrowW * 1.6f);
    c.SetColor(kWhite);
    RecycleArrow(c, w / 2.f, h / 2.f, w * 0.24f, arrowW);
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

}  // namespace art
