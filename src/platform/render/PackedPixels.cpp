#include "platform/render/PackedPixels.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {
// The colours of the band being packed and their indices: open addressing, never more than 257 entries.
class BandTable {
  public:
    void Clear() {
        slots_.fill(kEmpty);
        colours_.clear();
    }
    // The colour's index in the band, a new one if it is new; -1 when the band already has 256.
    int IndexOf(uint32_t c) {
        for (uint32_t i = Hash(c);; i = (i + 1) & kMask) {
            const Slot s = slots_[i];
            if (s == kEmpty) {
                if (colours_.size() == 256) return -1;
                slots_[i] = static_cast<Slot>(colours_.size()) << 32 | c;
                colours_.push_back(c);
                return static_cast<int>(colours_.size() - 1);
            }
            if (static_cast<uint32_t>(s) == c) return static_cast<int>(s >> 32);
        }
    }
    const std::vector<uint32_t>& colours() const { return colours_; }

  private:
    using Slot = uint64_t;  // index << 32 | colour
    static constexpr size_t kSize = 1024;
    static constexpr uint32_t kMask = kSize - 1;
    static constexpr Slot kEmpty = ~Slot{0};
    static uint32_t Hash(uint32_t c) { return (c * 0x9E3779B1u) >> 22; }
    std::array<Slot, kSize> slots_;
    std::vector<uint32_t> colours_;
};
}  // namespace

std::shared_ptr<const PackedPixels> PackedPixels::Pack(
    int width, int height, const std::function<void(int y, uint32_t* row)>& fill) {
    if (width <= 0 || height <= 0) return nullptr;
    auto p = std::make_shared<PackedPixels>();
    p->w_ = width;
    p->h_ = height;
    p->index_.resize(static_cast<size_t>(width) * height);
    p->rowPalette_.resize(height);
    std::vector<uint32_t> row(width);
    BandTable band;
    band.Clear();
    size_t bandFirst = 0;  // the band's first row
    auto close = [&](size_t colours) {
        p->palette_.insert(p->palette_.end(), band.colours().begin(), band.colours().begin() + colours);
        ++p->bands_;
    };
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        uint8_t* out = p->index_.data() + static_cast<size_t>(y) * width;
        // A band grows row by row while its colours fit one palette; the row that does not fit starts
        // the next (indices already given in the band stay as they are).
        for (int attempt = 0;; ++attempt) {
            const size_t known = band.colours().size();
            int x = 0;
            for (; x < width; ++x) {
                const int i = band.IndexOf(row[x]);
                if (i < 0) break;
                out[x] = static_cast<uint8_t>(i);
            }
            if (x == width) break;
            if (attempt > 0 || bandFirst == static_cast<size_t>(y))
                return nullptr;  // the row alone is too many
            close(known);
            band.Clear();
            bandFirst = y;
        }
        if (bandFirst == static_cast<size_t>(y))
            p->rowPalette_[y] = static_cast<uint32_t>(p->palette_.size());
        else
            p->rowPalette_[y] = p->rowPalette_[y - 1];
    }
    close(band.colours().size());
    p->palette_.shrink_to_fit();
    return p;
}

}  // namespace plat
