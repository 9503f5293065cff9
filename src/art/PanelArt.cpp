// Draws the interface pieces: the popup panel, the button background and the top and bottom bar strips.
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

// The white carries c's own alpha, so mixing changes the brightness and leaves the opacity alone.
// Darken does the same with black.
Color Lighten(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
Color Darken(Color c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}

}  // namespace

// Four per cent of the shorter side, held between 2 and 24: 400 x 300 gives 12, 40 x 30 gives 2
// and 800 x 800 gives 24. Panel uses the result as the margin round its body.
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
        // The 0.35 m added to the top is taken off the height, so the widest layer ends exactly at
        // the image's bottom edge and is not cut. The layers overlap, so the shadow is darkest
        // next to the body, at about 0.35 opacity.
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
    // The inner line's radius shrinks by the inset to stay parallel to the border, and stops at
    // zero when the inset is larger.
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
    // Base and body are the same size, with the base set lower. At h = 100 the body spans y 0.5 to
    // 93 and the base 7 to 99.5, leaving a dark lip below.
    c.RoundedRect(0.5f, drop, w - 1, h - drop - 0.5f, r);
    c.FillWith(Darken(color, 0.35f));
    c.NewPath();
    c.RoundedRect(0.5f, 0.5f, w - 1, h - drop - 0.5f, r);
    c.SetLinearGradient(0, 0, 0, h - drop, {{0, Lighten(color, 0.16f)}, {1, Darken(color, 0.06f)}});
    c.FillPreserve();
    // The outline's alpha follows the colour's, as the gloss does further down, so a translucent
    // button fades as a whole.
    c.SetColor(WithAlpha(Darken(color, 0.45f), color.a * 0.8f));
    c.Stroke(std::max(1.f, h * 0.025f));
    // Gloss across the upper half, kept faint so that a white label stays readable on it.
    c.NewPath();
    c.RoundedRect(w * 0.04f, h * 0.06f, w * 0.92f, (h - drop) * 0.42f, r * 0.8f);
    c.SetLinearGradient(0, h * 0.06f, 0, h * 0.06f + (h - drop) * 0.42f,
                        {{0, {1, 1, 1, 0.20f * color.a}}, {1, {1, 1, 1, 0.03f * color.a}}});
    c.Fill();
    return c.TakeImage();
}

Image BarStrip(int width, int height, bool top) {
    if (!UsableSize(width, height, "bar")) return Image();
    Canvas c(width, height);
    const float h = static_cast<float>(height);
    // The outer edge, where the shade is darkest, is the top of a top bar and the bottom of a
    // bottom bar. The light line goes on the opposite, inner edge.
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
