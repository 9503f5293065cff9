#pragma once
// A picture made ready for fast drawing: its pixels plus, per row, the runs of opaque, transparent and
// partly transparent pixels, so a draw copies the opaque runs, skips the clear ones and blends the rest.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace plat {

class SpanImage {
  public:
    enum class Kind : uint8_t { Clear, Partial, Opaque };
    struct Run {
        uint16_t x0, x1;  // [x0, x1) within the row
        Kind kind;
    };

    SpanImage() = default;
    explicit SpanImage(Image img);

    int width() const { return img_.width; }
    int height() const { return img_.height; }
    bool empty() const { return img_.Empty(); }
    bool opaque() const { return opaque_; }  // every pixel has full alpha
    const uint32_t* Row(int y) const { return img_.pixels.data() + static_cast<size_t>(y) * img_.width; }
    const Run* RunsBegin(int y) const { return runs_.data() + rowStart_[y]; }
    const Run* RunsEnd(int y) const { return runs_.data() + rowStart_[y + 1]; }

  private:
    Image img_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // height + 1 offsets into runs_
    bool opaque_ = false;
};

}  // namespace plat
