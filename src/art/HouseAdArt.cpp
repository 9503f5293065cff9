// Draws the house advertisements: they promote the game's own arcade levels.
#include "art/HouseAdArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtInternal.h"
#include "platform/render/Canvas.h"

namespace art {

using plat::Canvas;
using plat::Color;
using plat::Image;

namespace {
// Paints two scalable advertisement pictures and a round cross button, each onto a canvas made for
// the requested size and handed back as an image. The public functions first pass their size
// through UsableSize and return a default Image when it is refused. They then paint back to front,
// because later shapes cover earlier ones: background, cards and stars, text, button. The helpers
// take positions and sizes in pixels, which the callers derive from the picture's height or
// shorter extent, so the layout scales without fixed pixel places.
constexpr Color kNight{0.06f, 0.12f, 0.22f, 1};
constexpr Color kDeep{0.10f, 0.30f, 0.42f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.22f, 1};
constexpr Color kRed{0.78f, 0.14f, 0.16f, 1};

// A small playing card seen from the front: white with a red or black pip, turned by `angle`.
void MiniCard(Canvas& c, float cx, float cy, float w, float angle, bool red) {
    const float h = w * 1.4f;
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(angle);
    // The shadow goes down first and the white card covers all but its offset edge. Its shift is
    // applied inside the rotated frame, so it turns with the card: for w = 100 it lies 4 across
    // and 6 down in the card's own axes.
    c.RoundedRect(-w / 2 + w * 0.04f, -h / 2 + w * 0.06f, w, h, w * 0.1f);
    c.FillWith({0, 0, 0, 0.3f});
    c.RoundedRect(-w / 2, -h / 2, w, h, w * 0.1f);
    c.FillAndStroke({1, 1, 1, 1}, {0.7f, 0.72f, 0.75f, 1}, std::max(1.f, w * 0.02f));
    const Color pip = red ? kRed : Color{0.12f, 0.12f, 0.14f, 1};
    // A diamond for red cards, a spade-like drop for black ones.
    c.NewPath();
    if (red) {
        c.MoveTo(0, -w * 0.3f);
        c.LineTo(w * 0.22f, 0);
        c.LineTo(0, w * 0.3f);
        c.LineTo(-w * 0.22f, 0);
        c.ClosePath();
    } else {
        c.MoveTo(0, -w * 0.3f);
        c.CurveTo(w * 0.3f, -w * 0.05f, w * 0.28f, w * 0.2f, 0, w * 0.12f);
        c.CurveTo(-w * 0.28f, w * 0.2f, -w * 0.3f, -w * 0.05f, 0, -w * 0.3f);
        c.ClosePath();
        c.FillWith(pip);
        // The stem needs a path of its own, so the drop is filled before this. The stem starts at
        // 0.05 w, above the drop's lower point at 0.12 w, and the overlap leaves no gap between
        // them. The fill after the branches then paints either this stem or the diamond.
        c.NewPath();
        c.MoveTo(0, w * 0.05f);
        c.LineTo(w * 0.1f, w * 0.3f);
        c.LineTo(-w * 0.1f, w * 0.3f);
        c.ClosePath();
    }
    c.FillWith(pip);
    c.Restore();
}

// Lays five cards from left to right, each over the one before. The offset i - 2 runs from -2 to
// 2, so the angles go from -0.44 to 0.44 radians and the outermost cards sit 0.16 w lower than the
// middle one, which gives the arc. Even positions are red, so both ends and the middle match.
void Fan(Canvas& c, float cx, float cy, float w) {
    for (int i = 0; i < 5; ++i) {
        const float a = (i - 2) * 0.22f;
        MiniCard(c, cx + (i - 2) * w * 0.32f, cy + std::abs(i - 2) * w * 0.08f, w, a, i % 2 == 0);
    }
}

void Star(Canvas& c, float cx, float cy, float r) {
    c.NewPath();
    for (int i = 0; i < 10; ++i) {
        const float rr = i % 2 ? r * 0.45f : r;
        // Ten corners stand 36 degrees apart, alternating between the full radius and 0.45 of it.
        // Starting at -kPi / 2 puts the first point straight up, since y grows downwards.
        const float a = -kPi / 2 + i * kPi / 5;
        if (i == 0)
            c.MoveTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            c.LineTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    c.ClosePath();
    c.FillAndStroke(kGold, {0.6f, 0.4f, 0.05f, 1}, std::max(1.f, r * 0.08f));
}

void AdBadge(Canvas& c, float x, float y, float h) {
    c.RoundedRect(x, y, h * 1.5f, h, h * 0.2f);
    c.FillWith(kGold);
    c.SetColor(kNight);
    c.DrawTextCentered("AD", x + h * 0.75f, y + h / 2, h * 0.62f, true);
}
}  // namespace

Image HouseBanner(int width, int height) {
    if (!UsableSize(width, height, "house banner")) return Image();
    Canvas c(width, height);
    const float w = float(width), h = float(height);
    c.Rectangle(0, 0, w, h);
    c.SetLinearGradient(0, 0, w, 0, {{0, kNight}, {1, kDeep}});
    c.Fill();
    c.Rectangle(0, 0, w, std::max(1.f, h * 0.04f));
    c.FillWith(kGold);
    AdBadge(c, h * 0.12f, h * 0.12f, h * 0.26f);
    MiniCard(c, h * 0.75f, h * 0.56f, h * 0.42f, -0.2f, true);
    MiniCard(c, h * 1.05f, h * 0.56f, h * 0.42f, 0.15f, false);
    // The call to action at the right end; the two lines fill the room between it and the cards.
    const float bw = h * 1.6f, bh = h * 0.5f, bx = w - bw - h * 0.2f, by = (h - bh) / 2;
    // Sizes here follow the height, so only the text room takes up extra width: it comes to w -
    // 3.4 h. At 320 by 50 the button starts at 230, the text at 72.5, and 150 pixels remain for
    // both lines.
    const float left = h * 1.45f, room = bx - left - h * 0.15f;
    c.SetColor({1, 1, 1, 1});
    c.DrawTextCentered("Arcade levels are waiting", left + room / 2, h * 0.38f, h * 0.27f, true, room);
    c.SetColor({0.80f, 0.88f, 0.95f, 1});
    c.DrawTextCentered("Earn stars, unlock card backs", left + room / 2, h * 0.70f, h * 0.21f, false, room);
    c.RoundedRect(bx, by, bw, bh, bh / 2);
    c.FillWith(kGold);
    c.SetColor(kNight);
    c.DrawTextCentered("PLAY", bx + bw / 2, by + bh / 2, bh * 0.5f, true);
    return c.TakeImage();
}

Image HouseInterstitial(int width, int height, bool video) {
    if (!UsableSize(width, height, "house advertisement")) return Image();
    Canvas c(width, height);
    // Sizes and sideways steps use s, while vertical places use h. The cap at 0.6 h keeps the
    // drawing from outgrowing a wide screen: 1080 by 1920 gives s = 1080, but 1920 by 1080 gives
    // 648.
    const float w = float(width), h = float(height), s = std::min(w, h * 0.6f);
    c.Rectangle(0, 0, w, h);
    c.SetLinearGradient(0, 0, 0, h, {{0, kDeep}, {0.6f, kNight}, {1, {0.03f, 0.06f, 0.12f, 1}}});
    c.Fill();
    // Soft light behind the fan.
    c.Circle(w / 2, h * 0.38f, s * 0.55f);
    // The glow fades to zero alpha exactly at the circle's radius, so no rim shows against the
    // background.
    c.SetRadialGradient(w / 2, h * 0.38f, 0, w / 2, h * 0.38f, s * 0.55f,
                        {{0, {1, 0.9f, 0.6f, 0.35f}}, {1, {1, 0.9f, 0.6f, 0}}});
    c.Fill();
    AdBadge(c, s * 0.05f, s * 0.05f, s * 0.07f);
    Fan(c, w / 2, h * 0.38f, s * 0.2f);
    for (int i = 0; i < 3; ++i)
        Star(c, w / 2 + (i - 1) * s * 0.16f, h * 0.2f - (i == 1 ? s * 0.03f : 0), s * 0.06f);
    c.SetColor({1, 1, 1, 1});
    c.DrawTextCentered("Arcade Levels", w / 2, h * 0.58f, s * 0.1f, true);
    c.SetColor({0.82f, 0.89f, 0.96f, 1});
    c.DrawTextCentered(video ? "Watch to the end for a reward" : "Win a level, earn up to three stars", w / 2,
                       h * 0.64f, s * 0.05f, false);
    c.DrawTextCentered("and unlock new card backs", w / 2, h * 0.68f, s * 0.05f, false);
    const float bw = s * 0.6f, bh = s * 0.13f, bx = (w - bw) / 2, by = h * 0.76f;
    c.RoundedRect(bx, by, bw, bh, bh / 2);
    c.FillWith(kGold);
    c.SetColor(kNight);
    c.DrawTextCentered(video ? "REWARD" : "PLAY NOW", w / 2, by + bh / 2, bh * 0.42f, true);
    if (video) {
        // A play mark in the middle of the fan, as on a paused video.
        c.Circle(w / 2, h * 0.38f, s * 0.09f);
        c.FillWith({0, 0, 0, 0.55f});
        c.NewPath();
        // The triangle reaches 0.03 s left but 0.05 s right of the middle, which puts its centre
        // of area almost on the disc's centre.
        c.MoveTo(w / 2 - s * 0.03f, h * 0.38f - s * 0.045f);
        c.LineTo(w / 2 + s * 0.05f, h * 0.38f);
        c.LineTo(w / 2 - s * 0.03f, h * 0.38f + s * 0.045f);
        c.ClosePath();
        c.FillWith({1, 1, 1, 1});
    }
    return c.TakeImage();
}

Image AdCloseButton(int sizePx) {
    if (!UsableSize(sizePx, sizePx, "close button")) return Image();
    Canvas c(sizePx, sizePx);
    const float s = float(sizePx), r = s * 0.44f;
    c.Circle(s / 2, s / 2, r);
    // The outline straddles the radius, so at 100 pixels it reaches 44 + 2.5 = 46.5 from the
    // centre and stays inside the 50 available.
    c.FillAndStroke({0.05f, 0.05f, 0.08f, 0.75f}, {1, 1, 1, 0.9f}, std::max(1.f, s * 0.05f));
    c.SetLineCap(plat::LineCap::Round);
    c.SetColor({1, 1, 1, 1});
    const float d = r * 0.45f;
    c.NewPath();
    c.MoveTo(s / 2 - d, s / 2 - d);
    c.LineTo(s / 2 + d, s / 2 + d);
    c.MoveTo(s / 2 + d, s / 2 - d);
    c.LineTo(s / 2 - d, s / 2 + d);
    c.Stroke(std::max(1.f, s * 0.08f));
    return c.TakeImage();
}

}  // namespace art
