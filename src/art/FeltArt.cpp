// Draws the table felt: deep green lit in the middle, darker at the edges, with a faint grain.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "art/ArtInternal.h"
#include "art/CardArt.h"

namespace art {

using plat::Color;
using plat::Image;

namespace {

// Small integer hash for the felt's grain: cheap and the same on every run.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

Image Felt(int width, int height) {
    if (!UsableSize(width, height, "felt")) return Image();
    // Filled in one pass of our own: two full-window radial gradients through cairo cost several times
    // more on a large phone screen. Both gradients are tables over the distance from their centre, a
    // step of about two pixels on a large screen, which the grain hides.
    constexpr int kSteps = 1024;
    constexpr Color kStops[3] = {
        {0.12f, 0.50f, 0.26f, 1}, {0.06f, 0.38f, 0.19f, 1}, {0.03f, 0.24f, 0.12f, 1}};
    constexpr float kMidStop = 0.55f, kVignette = 0.35f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float diag = std::hypot(w, h);
    const float lightX = w / 2, lightY = h * 0.45f, lightR = diag * 0.6f;  // light, a little above centre
    const float shadeX = w / 2, shadeY = h / 2, shade0 = diag * 0.3f, shade1 = diag * 0.55f;
    std::array<std::array<float, 3>, kSteps> light;
    std::array<float, kSteps> shade;
    // No pixel is further than the diagonal from either centre.
    for (int i = 0; i < kSteps; ++i) {
        const float d = diag * i / (kSteps - 1);
        const float t = std::min(1.f, d / lightR);
        const Color col = t < kMidStop ? Mix(kStops[0], kStops[1], t / kMidStop)
                                       : Mix(kStops[1], kStops[2], (t - kMidStop) / (1 - kMidStop));
        light[i] = {col.r * 255, col.g * 255, col.b * 255};
        shade[i] = 1 - kVignette * std::clamp((d - shade0) / (shade1 - shade0), 0.f, 1.f);
    }
    const float toIndex = (kSteps - 1) / diag;
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = img.pixels.data() + static_cast<size_t>(y) * width;
        const float ly = (y + 0.5f - lightY) * (y + 0.5f - lightY),
                    sy = (y + 0.5f - shadeY) * (y + 0.5f - shadeY);
        for (int x = 0; x < width; ++x) {
            const float lx = x + 0.5f - lightX, sx = x + 0.5f - shadeX;
            const auto& rgb =
                light[std::min(kSteps - 1, static_cast<int>(std::sqrt(lx * lx + ly) * toIndex))];
            const float k = shade[std::min(kSteps - 1, static_cast<int>(std::sqrt(sx * sx + sy) * toIndex))];
            // A faint grain so large areas do not look like flat plastic.
            const float grain = static_cast<float>(Hash(static_cast<uint32_t>(y) * 73856093u ^ x) % 7) - 3;
            auto channel = [&](float v) {
                return static_cast<uint32_t>(std::clamp(v * k + grain + 0.5f, 0.f, 255.f));
            };
            row[x] = 0xFF000000u | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
        }
    }
    return img;
}

}  // namespace art
