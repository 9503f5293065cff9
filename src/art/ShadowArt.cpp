#include "art/ShadowArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/ArtInternal.h"

namespace art {
namespace {

// Signed distance from (x, y) to a rounded rectangle (negative inside).
float RoundedRectDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

CardShadow DrawCardShadow(int cardW, int cardH, const ShadowLook& look) {
    CardShadow out;
    if (!UsableSize(cardW, cardH, "card shadow")) return out;
    const float spread = std::max(1.5f, look.spread * cardW);
    const float dx = look.dropX * cardW, dy = look.dropY * cardW;
    const int left = static_cast<int>(std::ceil(spread - std::min(dx, 0.f)));
    const int right = static_cast<int>(std::ceil(spread + std::max(dx, 0.f)));
    const int top = static_cast<int>(std::ceil(std::max(0.f, spread - dy)));
    const int bottom = static_cast<int>(std::ceil(spread + std::max(dy, 0.f)));
    const int w = cardW + left + right, h = cardH + top + bottom;
    out.image = plat::Image(w, h);
    out.cardX = left;
    out.cardY = top;
    // The card's outline (as the card art draws it) and the shadow's, shifted.
    const float hw = cardW / 2.f, hh = cardH / 2.f, radius = cardW * 0.075f;
    const float cx = left + hw, cy = top + hh;
    const float alphaMax = std::clamp(look.alpha, 0.f, 1.f) * 255.f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Well under the card: nothing of the shadow can show there.
            if (RoundedRectDistance(px, py, cx, cy, hw, hh, radius) < -1.5f) continue;
            const float d = RoundedRectDistance(px, py, cx + dx, cy + dy, hw, hh, radius);
            // Full darkness a little inside the outline, fading to nothing at the spread.
            const float k = 1 - SmoothStep(-spread * 0.35f, spread, d);
            const uint32_t a = static_cast<uint32_t>(alphaMax * k + 0.5f);
            if (a == 0) continue;
            out.image.pixels[static_cast<size_t>(y) * w + x] = a << 24;  // premultiplied black
        }
    }
    return out;
}

namespace {
// Over one another two shadows darken by 1 - (1 - a)(1 - b); keep of this one only what brings the sum
// up to the darker of the two. Both are whole alphas, so every answer comes from one table (cut while
// cards slide along a column, a shape a frame: no time for arithmetic on every pixel).
const std::array<uint8_t, 256 * 256>& KeepTable() {
    static const auto* keep = [] {
        auto* t = new std::array<uint8_t, 256 * 256>;
        for (int m = 0; m < 256; ++m)
            for (int o = 0; o < 256; ++o) {
                const float mine = m / 255.f, theirs = o / 255.f;
                const float a = mine <= theirs ? 0.f : 1 - (1 - mine) / (1 - theirs);
                (*t)[m * 256 + o] = static_cast<uint8_t>(static_cast<uint32_t>(a * 255.f + 0.5f));
            }
        return t;
    }();
    return *keep;
}
}  // namespace

plat::Image ShadowUnder(const plat::Image& shadow, int down, int right) {
    plat::Image cut;
    ShadowCutter(shadow).Cut(down, right, cut);
    return cut;
}

ShadowCutter::ShadowCutter(const plat::Image& shadow) : width_(shadow.width) {
    const int w = shadow.width, h = shadow.height;
    alpha_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha_[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(shadow.At(x, y) >> 24);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = alpha_.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < w && row[x]) ++x;
            runs_.push_back({y, x0, x});
            dark_ += static_cast<size_t>(x - x0);
        }
    }
}

void ShadowCutter::Cut(int down, int right, plat::Image& cut) const {
    // Only a dark pixel of this shadow can keep anything (the table keeps nothing of nothing): the cut is
    // worked out along the runs first, to know which rows and columns at the bottom and the right are
    // left clear, and then written at its own size.
    const auto& keep = KeepTable();
    const int w = width_;
    const uint8_t* src = alpha_.data();
    kept_.resize(dark_);
    uint8_t* k = kept_.data();
    int keptW = 0, keptH = 0;
    for (const Run& r : runs_) {
        const uint8_t* row = src + static_cast<size_t>(r.y) * w;
        const uint8_t* above = down >= 0 && r.y >= down ? row - static_cast<size_t>(down) * w : nullptr;
        int last = -1;
        for (int x = r.x0; x < r.x1; ++x, ++k) {
            uint32_t a = row[x];
            if (above) a = keep[a * 256 + above[x]];
            if (right >= 0 && x >= right) a = keep[a * 256 + row[x - right]];
            *k = static_cast<uint8_t>(a);
            if (a) last = x;
        }
        if (last >= 0) {
            keptW = std::max(keptW, last + 1);
            keptH = r.y + 1;
        }
    }
    cut.packed.reset();
    cut.width = keptW;
    cut.height = keptH;
    cut.pixels.assign(static_cast<size_t>(keptW) * keptH, 0u);
    k = kept_.data();
    for (const Run& r : runs_) {
        if (r.y >= keptH) break;
        uint32_t* to = cut.pixels.data() + static_cast<size_t>(r.y) * keptW;
        const int end = std::min(r.x1, keptW);
        for (int x = r.x0; x < end; ++x) to[x] = static_cast<uint32_t>(k[x - r.x0]) << 24;
        k += r.x1 - r.x0;
    }
}

}  // namespace art
