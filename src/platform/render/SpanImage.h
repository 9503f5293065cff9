#pragma once
// A picture made ready for fast drawing: its pixels plus, per row, the runs of opaque, transparent and
// partly transparent pixels, so a draw copies the opaque runs, skips the clear ones and blends the rest.
#include <cstddef>
#include <cstdint>
#include <memory>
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
    explicit SpanImage(Image img);  // keeps the pixels
    // Draws from img's own pixels, which must outlive it (a picture the scene holds): no copy.
    static SpanImage Borrowing(const Image& img);
    SpanImage(SpanImage&&) noexcept = default;
    SpanImage& operator=(SpanImage&&) noexcept = default;
    SpanImage(const SpanImage&) = delete;
    SpanImage& operator=(const SpanImage&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    bool opaque() const { return opaque_; }  // every pixel has full alpha
    // A box every pixel of which has full alpha, as large as was found (a card's rounded corners left
    // out); empty when there is none. Whatever is drawn before under it is hidden where it is drawn.
    int coreX0() const { return core_[0]; }
    int coreY0() const { return core_[1]; }
    int coreX1() const { return core_[2]; }
    int coreY1() const { return core_[3]; }
    // Valid until the next call for another row (a packed picture is unpacked into one row kept here).
    const uint32_t* Row(int y) const { return px_ ? px_ + static_cast<size_t>(y) * w_ : Unpacked(y, 0, w_); }
    // The row where only [x0, x1) is read: a packed picture unpacks just that part.
    const uint32_t* Row(int y, int x0, int x1) const {
        return px_ ? px_ + static_cast<size_t>(y) * w_ : Unpacked(y, x0, x1);
    }
    // n pixels of row y from x on into out[0, n): a packed picture unpacks them there, with no row between.
    void CopyRow(int y, int x, int n, uint32_t* out) const;
    bool packed() const { return px_ == nullptr && packed_ != nullptr; }
    const PackedPixels* packedPixels() const { return packed() ? packed_.get() : nullptr; }
    const Run* RunsBegin(int y) const { return runs_.data() + rowStart_[y]; }
    const Run* RunsEnd(int y) const { return runs_.data() + rowStart_[y + 1]; }

  private:
    void Build(const Image& img);
    void FindCore();
    // The opaque run of row y holding [x0, x1), or of all the row's opaque runs the one overlapping it most.
    bool OpaqueRunHolding(int y, int x0, int x1) const;
    const uint32_t* Unpacked(int y, int x0, int x1) const;
    Image own_;                     // empty when borrowing
    const uint32_t* px_ = nullptr;  // own_'s pixels or the borrowed ones; null when packed
    std::shared_ptr<const PackedPixels> packed_;
    mutable std::vector<uint32_t> row_;  // the packed picture's last row asked for, [rowX0_, rowX1_) of it
    mutable int rowY_ = -1, rowX0_ = 0, rowX1_ = 0;
    int w_ = 0, h_ = 0;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // height + 1 offsets into runs_
    bool opaque_ = false;
    int core_[4] = {0, 0, 0, 0};
};

}  // namespace plat
