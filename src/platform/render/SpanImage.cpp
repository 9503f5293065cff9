#include "platform/render/SpanImage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/Log.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {
namespace {
[[maybe_unused]] constexpr uint32_t kOpaque = 0xFF000000u;     // at or above: alpha 255
[[maybe_unused]] constexpr uint32_t kSomeAlpha = 0x01000000u;  // below: alpha 0

SpanImage::Kind KindOf(uint32_t p) {
    const uint32_t a = p >> 24;
    return a == 0 ? SpanImage::Kind::Clear : (a == 255 ? SpanImage::Kind::Opaque : SpanImage::Kind::Partial);
}

// Where the run of row[x]'s kind that starts at x ends. Four pixels at a time: a new card shadow's cut
// (mostly partly see-through) is a new picture almost every frame while cards slide, and its runs are
// found in the frame that shows it.
int RunEnd(const uint32_t* row, int x, int w, SpanImage::Kind k) {
    int end = x + 1;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    for (; end + 4 <= w; end += 4) {
        const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end)), 24);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, full));
        const bool same = k == SpanImage::Kind::Opaque  ? opaque == 0xFFFF
                          : k == SpanImage::Kind::Clear ? clear == 0xFFFF
                                                        : (clear | opaque) == 0;
        if (!same) break;
    }
#endif
    while (end < w && KindOf(row[end]) == k) ++end;
    return end;
}
}  // namespace

SpanImage::SpanImage(Image img) : own_(std::move(img)) {
    // Text is white of many alphas: a byte a pixel holds it, unpacked to the same pixels as it is drawn.
    if (!own_.packed && !own_.Empty() && own_.pixels.size() == static_cast<size_t>(own_.width) * own_.height)
        if (auto greys = PackedPixels::PackGreys(own_.width, own_.height, own_.pixels.data()))
            own_ = Image::Packed(std::move(greys));
    Build(own_);
}

SpanImage SpanImage::Borrowing(const Image& img) {
    SpanImage s;
    s.Build(img);
    return s;
}

const uint32_t* SpanImage::Unpacked(int y, int x0, int x1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w_);
    if (y != rowY_ || x0 < rowX0_ || x1 > rowX1_) {
        packed_->Unpack(y, x0, x1, row_.data());
        rowY_ = y;
        rowX0_ = x0;
        rowX1_ = x1;
    }
    return row_.data();
}

void SpanImage::CopyRow(int y, int x, int n, uint32_t* out) const {
    if (px_)
        std::memcpy(out, px_ + static_cast<size_t>(y) * w_ + x, static_cast<size_t>(n) * 4);
    else
        packed_->UnpackTo(y, x, n, out);
}

void SpanImage::Build(const Image& img) {
    constexpr int kMaxSide = std::numeric_limits<uint16_t>::max();
    const bool packed = img.packed && img.packed->width() == img.width && img.packed->height() == img.height;
    if (img.Empty() || img.width > kMaxSide ||
        (!packed && img.pixels.size() != static_cast<size_t>(img.width) * img.height)) {
        if (!img.Empty()) Log::Warn("A picture with unusable size is not drawn");
        own_ = Image();
        px_ = nullptr;
        w_ = h_ = 0;
        rowStart_.assign(1, 0);
        return;
    }
    if (packed) {
        packed_ = img.packed;
        row_.resize(img.width);
        px_ = nullptr;
    } else {
        px_ = img.pixels.data();
    }
    w_ = img.width;
    h_ = img.height;
    opaque_ = true;
    rowStart_.reserve(h_ + 1);
    for (int y = 0; y < h_; ++y) {
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        if (packed_ && packed_->RowOpaque(y)) {  // a felt's row: one opaque run, no need to unpack it
            runs_.push_back({0, static_cast<uint16_t>(w_), Kind::Opaque});
            continue;
        }
        const uint32_t* row = Row(y);
        for (int x = 0; x < w_;) {
            const Kind k = KindOf(row[x]);
            const int end = RunEnd(row, x, w_, k);
            if (k != Kind::Opaque) opaque_ = false;
            if (k != Kind::Clear) runs_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), k});
            x = end;
        }
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    FindCore();
}

bool SpanImage::OpaqueRunHolding(int y, int x0, int x1) const {
    for (const Run* r = RunsBegin(y); r != RunsEnd(y); ++r)
        if (r->kind == Kind::Opaque && r->x0 <= x0 && r->x1 >= x1) return true;
    return false;
}

void SpanImage::FindCore() {
    std::fill(std::begin(core_), std::end(core_), 0);
    if (w_ <= 0 || h_ <= 0) return;
    if (opaque_) {
        core_[2] = w_;
        core_[3] = h_;
        return;
    }
    // The middle row's longest opaque run and the rows around it that hold it whole: a card without the
    // rows of its rounded corners.
    const int mid = h_ / 2;
    int a = 0, b = 0;
    for (const Run* r = RunsBegin(mid); r != RunsEnd(mid); ++r)
        if (r->kind == Kind::Opaque && r->x1 - r->x0 > b - a) a = r->x0, b = r->x1;
    if (a >= b) return;
    int y0 = mid, y1 = mid + 1;
    while (y0 > 0 && OpaqueRunHolding(y0 - 1, a, b)) --y0;
    while (y1 < h_ && OpaqueRunHolding(y1, a, b)) ++y1;
    const int box[4] = {a, y0, b, y1};
    // Or those rows and every row beyond them that still has an opaque run in common, narrowed to it: the
    // card's whole height without the columns of its corners.
    int na = a, nb = b, ny0 = y0, ny1 = y1;
    auto narrow = [&](int y) {
        int c = 0, d = 0;
        for (const Run* r = RunsBegin(y); r != RunsEnd(y); ++r) {
            if (r->kind != Kind::Opaque) continue;
            const int rc = std::max<int>(r->x0, na), rd = std::min<int>(r->x1, nb);
            if (rd - rc > d - c) c = rc, d = rd;
        }
        if (c >= d) return false;
        na = c, nb = d;
        return true;
    };
    while (ny0 > 0 && narrow(ny0 - 1)) --ny0;
    while (ny1 < h_ && narrow(ny1)) ++ny1;
    if (int64_t(nb - na) * (ny1 - ny0) > int64_t(box[2] - box[0]) * (box[3] - box[1])) {
        core_[0] = na, core_[1] = ny0, core_[2] = nb, core_[3] = ny1;
    } else {
        std::copy(std::begin(box), std::end(box), core_);
    }
}

}  // namespace plat
