#pragma once
// A CPU-side picture: premultiplied ARGB32 pixels (cairo's layout), row after row, no padding, placed in
// memory where copying it into a frame runs at full speed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/PackedPixels.h"
#include "platform/render/PixelMemory.h"

namespace plat {

struct Image {
    int width = 0;
    int height = 0;
    using Pixels = std::vector<uint32_t, PixelAllocator<uint32_t, kPictureOffset>>;
    Pixels pixels;  // premultiplied 0xAARRGGBB, width * height entries; none when packed
    std::shared_ptr<const PackedPixels> packed;  // the pixels a byte each, when set

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}
    static Image Packed(std::shared_ptr<const PackedPixels> p) {
        Image img;
        if (!p) return img;
        img.width = p->width();
        img.height = p->height();
        img.packed = std::move(p);
        return img;
    }
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const {
        return packed ? packed->At(x, y) : pixels[static_cast<size_t>(y) * width + x];
    }
};

}  // namespace plat
