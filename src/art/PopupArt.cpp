// Draws the result popup's stars and title ribbon.
#include "art/PopupArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtInternal.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

namespace {

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The first is at
// -pi/2, straight up with y down. The path is left closed but unpainted for the caller to fill or
// stroke.
void StarPath(Canvas& c, float cx, float cy, float outer, float inner) {
    c.NewPath();
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = -kPi / 2 + i * kPi / 5;
        const float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            c.MoveTo(x, y);
        else
            c.LineTo(x, y);
    }
    c.ClosePath();
}

}  // namespace

Image PopupStar(int sizePx, bool earned) {
    if (!UsableSize(sizePx, sizePx, "popup star")) return Image();
    Canvas c(sizePx, sizePx);
    c.SetLineJoin(plat::LineJoin::Round);
    const float s = static_cast<float>(sizePx);
    // A star reaches its full radius upwards but only about 0.81 of it downwards, so its centre is
    // set below the middle. At 100 px it spans y 7 to about 90.
    const float cx = s / 2, cy = s * 0.53f, outer = s * 0.46f, inner = outer * 0.45f;
    if (earned) {
        // The shadow must come before the star, which then covers all but its lower edge.
        StarPath(c, cx, cy + s * 0.03f, outer, inner);  // a soft drop under the star
        c.FillWith({0.35f, 0.22f, 0, 0.25f});
        StarPath(c, cx, cy, outer, inner);
        c.SetRadialGradient(
            cx - s * 0.1f, cy - s * 0.15f, 0, cx, cy, outer,
            {{0, {1, 0.93f, 0.55f, 1}}, {0.6f, {0.98f, 0.76f, 0.16f, 1}}, {1, {0.86f, 0.56f, 0.05f, 1}}});
        c.FillPreserve();
        c.SetColor({0.62f, 0.38f, 0.02f, 1});
        c.Stroke(std::max(1.f, s * 0.035f));
        // A highlight on the upper left arm.
        StarPath(c, cx - s * 0.04f, cy - s * 0.05f, outer * 0.45f, inner * 0.45f);
        c.FillWith({1, 1, 1, 0.35f});
    } else {
        StarPath(c, cx, cy, outer, inner);
        // Darker at the top than at the bottom, the reverse of a raised shape, which makes the
        // star look sunken.
        c.SetLinearGradient(0, cy - outer, 0, cy + outer,
                            {{0, {0.80f, 0.76f, 0.68f, 1}}, {1, {0.88f, 0.84f, 0.76f, 1}}});
        c.FillPreserve();
        c.SetColor({0.62f, 0.57f, 0.48f, 1});
        c.Stroke(std::max(1.f, s * 0.03f));
    }
    return c.TakeImage();
}

Image PopupRibbon(int width, int height, Color color) {
    if (!UsableSize(width, height, "popup ribbon")) return Image();
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // At h = 100 the body spans y 0 to 78 and the tails 22 to 100, both 78 tall. The body is 1.3
    // tails narrower than the image, so the width must exceed about 0.91 of the height.
    const float tail = h * 0.7f, body = h * 0.78f, drop = h - body;
    const Color dark = Mix(color, {0, 0, 0, color.a}, 0.4f);
    // The two tails behind the body, notched at their outer ends, and the folds that tuck them under.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side ? w - tail : 0, x1 = side ? w : tail;
        const float inX = side ? x0 : x1, outX = side ? x1 : x0;
        c.NewPath();
        c.MoveTo(inX, drop);
        c.LineTo(outX, drop);
        // The notch cuts 0.3 of a tail inwards at the tail's mid-height: for h = 100, the left one
        // is at (21, 61).
        c.LineTo(outX + (side ? -tail * 0.3f : tail * 0.3f), drop + body / 2);
        c.LineTo(outX, h);
        c.LineTo(inX, h);
        c.ClosePath();
        c.FillWith(Mix(color, {0, 0, 0, color.a}, 0.2f));
        c.NewPath();
        const float foldX = side ? w - tail : tail;
        // The fold fills the corner between the body's lower edge and the tail. For h = 100 the
        // left one runs from x = 45.5, where the body begins, to 70, where the tail ends.
        c.MoveTo(foldX, h);
        c.LineTo(foldX + (side ? tail * 0.35f : -tail * 0.35f), h);
        c.LineTo(foldX, body);
        c.ClosePath();
        c.FillWith(dark);
    }
    c.NewPath();
    // Drawn last, the body hides the inner 0.35 of each tail, so the tails seem to pass behind it.
    c.RoundedRect(tail * 0.65f, 0, w - tail * 1.3f, body, h * 0.08f);
    c.SetLinearGradient(0, 0, 0, body, {{0, Mix(color, {1, 1, 1, color.a}, 0.18f)}, {1, color}});
    c.FillPreserve();
    c.SetColor(dark);
    c.Stroke(std::max(1.f, h * 0.03f));
    return c.TakeImage();
}

}  // namespace art
