#include "platform/render/SpanImage.h"

#include <limits>

#include "platform/Log.h"

namespace plat {
namespace {
SpanImage::Kind KindOf(uint32_t p) {
    const uint32_t a = p >> 24;
    return a == 0 ? SpanImage::Kind::Clear : (a == 255 ? SpanImage::Kind::Opaque : SpanImage::Kind::Partial);
}
}  // namespace

SpanImage::SpanImage(Image img) : img_(std::move(img)) {
    constexpr int kMaxSide = std::numeric_limits<uint16_t>::max();
    if (img_.Empty() || img_.width > kMaxSide ||
        img_.pixels.size() != static_cast<size_t>(img_.width) * img_.height) {
        if (!img_.Empty()) Log::Warn("A picture with unusable size is not drawn");
        img_ = Image();
        rowStart_.assign(1, 0);
        return;
    }
    opaque_ = true;
    rowStart_.reserve(img_.height + 1);
    for (int y = 0; y < img_.height; ++y) {
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint32_t* row = Row(y);
        int x = 0;
        while (x < img_.width) {
            const Kind k = KindOf(row[x]);
            int end = x + 1;
            while (end < img_.width && KindOf(row[end]) == k) ++end;
            if (k != Kind::Opaque) opaque_ = false;
            if (k != Kind::Clear) runs_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), k});
            x = end;
        }
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
}

}  // namespace plat
