#pragma once
// A CPU-side picture: premultiplied ARGB32 pixels (cairo's layout), row after row, no padding, placed in
// memory where copying it into a frame runs at full speed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/PixelMemory.h"

namespace plat {

struct Image {
    int width = 0;
    int height = 0;
    using Pixels = std::vector<uint32_t, PixelAllocator<uint32_t, kPictureOffset>>;
    Pixels pixels;  // premultiplied 0xAARRGGBB, width * height entries

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace plat
