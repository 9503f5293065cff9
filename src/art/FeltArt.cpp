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

// The felt's colour tables for one screen size and the pixels of a row from them.
class FeltRows {
  public:
    FeltRows(int width, int height) : width_(width) {
        // Filled in one pass of our own: two full-window radial gradients through cairo cost several times
        // more on a large phone screen. Both gradients are tables over the distance from their centre, a
        // step of about two pixels on a large screen, which the grain hides.
        constexpr Color kStops[3] = {
            {0.12f, 0.50f, 0.26f, 1}, {0.06f, 0.38f, 0.19f, 1}, {0.03f, 0.24f, 0.12f, 1}};
        constexpr float kMidStop = 0.55f, kVignette = 0.35f;
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float diag = std::hypot(w, h);
        const float lightR = diag * 0.6f;  // light, a little above centre
        lightX_ = w / 2, lightY_ = h * 0.45f;
        shadeX_ = w / 2, shadeY_ = h / 2;
        const float shade0 = diag * 0.3f, shade1 = diag * 0.55f;
        // No pixel is further than the diagonal from either centre.
        for (int i = 0; i < kSteps; ++i) {
            const float d = diag * i / (kSteps - 1);
            const float t = std::min(1.f, d / lightR);
            const Color col = t < kMidStop ? Mix(kStops[0], kStops[1], t / kMidStop)
                                           : Mix(kStops[1], kStops[2], (t - kMidStop) / (1 - kMidStop));
            light_[i] = {col.r * 255, col.g * 255, col.b * 255};
            shade_[i] = 1 - kVignette * std::clamp((d - shade0) / (shade1 - shade0), 0.f, 1.f);
        }
        toIndex_ = (kSteps - 1) / diag;
    }

    void Row(int y, uint32_t* row) const {
        const float ly = (y + 0.5f - lightY_) * (y + 0.5f - lightY_),
                    sy = (y + 0.5f - shadeY_) * (y + 0.5f - shadeY_);
        for (int x = 0; x < width_; ++x) {
            const float lx = x + 0.5f - lightX_, sx = x + 0.5f - shadeX_;
            const auto& rgb =
                light_[std::min(kSteps - 1, static_cast<int>(std::sqrt(lx * lx + ly) * toIndex_))];
            const float k =
                shade_[std::min(kSteps - 1, static_cast<int>(std::sqrt(sx * sx + sy) * toIndex_))];
            // A faint grain so large areas do not look like flat plastic.
            const float grain = static_cast<float>(Hash(static_cast<uint32_t>(y) * 73856093u ^ x) % 7) - 3;
            auto channel = [&](float v) {
                return static_cast<uint32_t>(std::clamp(v * k + grain + 0.5f, 0.f, 255.f));
            };
            row[x] = 0xFF000000u | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
        }
    }

  private:
    static constexpr int kSteps = 1024;
    int width_;
    float lightX_, lightY_, shadeX_, shadeY_, toIndex_;
    std::array<std::array<float, 3>, kSteps> light_;
    std::array<float, kSteps> shade_;
};

}  // namespace

Image Felt(int width, int height) {
    if (!UsableSize(width, height, "felt")) return Image();
    const FeltRows rows(width, height);
    Image img(width, height);
    for (int y = 0; y < height; ++y) rows.Row(y, img.pixels.data() + static_cast<size_t>(y) * width);
    return img;
}

Image PackedFelt(int width, int height) {
    if (!UsableSize(width, height, "felt")) return Image();
    const FeltRows rows(width, height);
    Image img = Image::Packed(
        plat::PackedPixels::Pack(width, height, [&](int y, uint32_t* row) { rows.Row(y, row); }));
    return img.Empty() ? Felt(width, height) : img;
}

}  // namespace art
