// Draws the pieces of the home and settings screens in the table's own colours: felt greens, cream and
// the gold of the card backs.
#include "art/ScreenArt.h"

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
constexpr Color kGreen{0.07f, 0.38f, 0.21f, 1};
constexpr Color kSlate{0.34f, 0.38f, 0.42f, 1};
constexpr Color kGold{0.86f, 0.70f, 0.32f, 1};
}  // namespace

Image SliderTrack(int w, int h) {
    if (!UsableSize(w, h, "slider track")) return Image();
    Canvas c(w, h);
    const float r = h * 0.5f;
    c.NewPath();
    // The half-pixel inset keeps the edge inside the image, and a radius of half the height rounds
    // the ends fully. SliderFill uses the same rectangle, so a fill of equal size lies exactly
    // over the groove.
    c.RoundedRect(0.5f, 0.5f, w - 1.f, h - 1.f, r);
    c.SetLinearGradient(0, 0, 0, static_cast<float>(h), {{0, {0, 0, 0, 0.45f}}, {1, {0, 0, 0, 0.22f}}});
    c.FillPreserve();
    c.SetColor({0.55f, 0.47f, 0.33f, 0.9f});
    c.Stroke(std::max(1.f, h * 0.08f));
    return c.TakeImage();
}

Image SliderFill(int w, int h) {
    if (!UsableSize(w, h, "slider fill")) return Image();
    Canvas c(w, h);
    c.NewPath();
    c.RoundedRect(0.5f, 0.5f, w - 1.f, h - 1.f, h * 0.5f);
    c.SetLinearGradient(0, 0, 0, static_cast<float>(h),
                        {{0, Mix(kGreen, {1, 1, 1, 1}, 0.25f)}, {1, Mix(kGreen, {0, 0, 0, 1}, 0.1f)}});
    c.Fill();
    return c.TakeImage();
}

Image SliderKnob(int sizePx) {
    if (!UsableSize(sizePx, sizePx, "slider knob")) return Image();
    Canvas c(sizePx, sizePx);
    const float s = static_cast<float>(sizePx), r = s * 0.40f;
    c.NewPath();
    // The shadow is larger than the knob and slightly lower. It ends at 0.98 s, just inside the
    // image.
    c.Circle(s * 0.5f, s * 0.53f, r + s * 0.05f);
    c.SetColor({0, 0, 0, 0.25f});
    c.Fill();
    c.NewPath();
    c.Circle(s * 0.5f, s * 0.5f, r);
    c.SetRadialGradient(s * 0.42f, s * 0.38f, 0, s * 0.5f, s * 0.5f, r,
                        {{0, {1, 0.99f, 0.95f, 1}}, {1, {0.93f, 0.87f, 0.74f, 1}}});
    c.FillPreserve();
    c.SetColor(kGold);
    c.Stroke(std::max(1.f, s * 0.06f));
    return c.TakeImage();
}

Image ChoiceButton(int w, int h, bool selected) {
    if (!UsableSize(w, h, "choice button")) return Image();
    // Both states start from the same ButtonBg shape, so selecting a button does not shift its
    // outline.
    Image body = ButtonBg(w, h, selected ? kGreen : kSlate);
    if (!selected) return body;
    // The finished button is moved into the canvas to be drawn over, so `body` must not be used
    // after this.
    Canvas c(std::move(body));
    const float rim = std::max(2.f, h * 0.05f);
    // Repeats the drop formula of ButtonBg, and the two must stay equal for the rim to follow the
    // body and not the darker base. At h = 100 the rim's outer edge ends at y = 93, the body's own
    // lower edge.
    const float drop = std::max(1.f, h * 0.07f);
    c.NewPath();
    c.RoundedRect(rim * 0.5f + 0.5f, rim * 0.5f + 0.5f, w - rim - 1.f, h - drop - rim - 0.5f,
                  std::min(w, h) * 0.28f);
    c.SetColor(kGold);
    c.Stroke(rim);
    return c.TakeImage();
}

Image ScreenShade(int w, int h) {
    if (!UsableSize(w, h, "screen shade")) return Image();
    Canvas c(w, h);
    // The two equal stops keep the middle half at a constant 0.12. For h = 1000 the shade fades
    // out over the first 250 px and deepens again over the last 250.
    c.SetLinearGradient(
        0, 0, 0, static_cast<float>(h),
        {{0, {0, 0, 0, 0.45f}}, {0.25f, {0, 0, 0, 0.12f}}, {0.75f, {0, 0, 0, 0.12f}}, {1, {0, 0, 0, 0.5f}}});
    c.Paint();
    return c.TakeImage();
}

}  // namespace art
