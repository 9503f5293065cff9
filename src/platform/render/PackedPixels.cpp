/*
 * Packs a picture into one byte per pixel and turns spans of its rows back into 32-bit pixels.
 * Consecutive rows share a band of at most 256 colours, kept twice: as a palette of whole pixels
 * and as four 256-byte planes, one per colour byte, for the byte permutes. Pack and PackGreys
 * build all of it up front and give null when a picture does not fit. UnpackTo picks the row's
 * band and hands both forms to a shared lookup. For a translucent fill on top, Shade must first
 * prepare the row's band, which UnpackShadedTo then reads instead.
 */
#include "platform/render/PackedPixels.h"

#include <algorithm>
#include <array>

#include "platform/render/PixelOps.h"

namespace plat {

namespace {
#if defined(PLAT_PX_AVX512)
// Code marked with this uses instructions the rest of the program cannot count on, so it may run
// only after HasVbmi has returned true.
#define PLAT_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))
bool HasVbmi() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512vbmi") != 0;
    }();
    return has;
}

// 64 indices at a time: each of the four colour planes looked up by two 128-byte permutes, the index's top
// bit choosing between them, then the planes interleaved into pixels. The interleave works within 128-bit
// lanes, so the indices are first put in the order that makes its output come out in row order.
PLAT_VBMI void UnpackVbmi(const uint8_t* in, int n, const uint8_t* planes, uint32_t* out) {
    __m512i t[4][4];
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < 4; ++j) t[c][j] = _mm512_loadu_si512(planes + c * 256 + j * 64);
    // Made once: a short span (the felt between two cards) is unpacked by a call of its own.
    alignas(64) static const std::array<uint8_t, 64> order = [] {
        std::array<uint8_t, 64> o{};
        for (int lane = 0; lane < 4; ++lane)
            for (int j = 0; j < 4; ++j)
                for (int e = 0; e < 4; ++e)
                    o[16 * lane + 4 * j + e] = static_cast<uint8_t>(16 * j + 4 * lane + e);
        // Output vector j holds pixels 16j to 16j+15, four to a lane. So byte 4 (lane 0, j 1) must
        // fetch index 16, the first pixel of the second vector.
        return o;
    }();
    const __m512i ord = _mm512_load_si512(order.data());
    for (int i = 0; i < n; i += 64) {
        const int m = std::min(64, n - i);
        // A shift by 64 would be undefined, so a full block gets its mask apart. With n = 70 the
        // second round has m = 6 and k = 0x3F: the masked load and stores then touch neither
        // indices nor pixels past the span.
        const __mmask64 k = m == 64 ? ~__mmask64{0} : (__mmask64{1} << m) - 1;
        const __m512i idx =
            _mm512_maskz_permutexvar_epi8(~__mmask64{0}, ord, _mm512_maskz_loadu_epi8(k, in + i));
        const __mmask64 high = _mm512_movepi8_mask(idx);
        __m512i plane[4];
        // The permutes use only the low seven bits of an index. Index 200 looks up entry 72 in
        // both halves, and its top bit picks the upper one, where 128 + 72 = 200.
        for (int c = 0; c < 4; ++c)
            plane[c] = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(t[c][0], idx, t[c][1]),
                                              _mm512_permutex2var_epi8(t[c][2], idx, t[c][3]));
        const __m512i bgLo = _mm512_unpacklo_epi8(plane[0], plane[1]),
                      bgHi = _mm512_unpackhi_epi8(plane[0], plane[1]);
        const __m512i raLo = _mm512_unpacklo_epi8(plane[2], plane[3]),
                      raHi = _mm512_unpackhi_epi8(plane[2], plane[3]);
        const __m512i o[4] = {_mm512_unpacklo_epi16(bgLo, raLo), _mm512_unpackhi_epi16(bgLo, raLo),
                              _mm512_unpacklo_epi16(bgHi, raHi), _mm512_unpackhi_epi16(bgHi, raHi)};
        for (int j = 0; j < 4; ++j)
            _mm512_mask_storeu_epi32(out + i + 16 * j, static_cast<__mmask16>(k >> (16 * j)), o[j]);
    }
}
#undef PLAT_VBMI
#endif

#if defined(PLAT_PX_AVX2)
// Eight at a time, gathered from the palette; returns how many were done.
__attribute__((target("avx2"))) int UnpackGather(const uint8_t* in, int n, const uint32_t* palette,
                                                 uint32_t* out) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i idx = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(palette), idx, 4));
    }
    // Under eight pixels may be left for the caller: of 20 it does 16 and returns 16.
    return i;
}
#endif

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
                // A full band refuses only new colours; those it has are still found. With at most
                // 256 of 1024 slots taken, probing always reaches a match or an empty slot.
                if (colours_.size() == 256) return -1;
                slots_[i] = static_cast<Slot>(colours_.size()) << 32 | c;
                colours_.push_back(c);
                return static_cast<int>(colours_.size() - 1);
            }
            // The empty test has to come first: the low half of kEmpty equals opaque white, which
            // would otherwise be found in an unused slot with index -1.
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

namespace {
void UnpackWith(const uint8_t* in, int n, [[maybe_unused]] const uint8_t* planes, const uint32_t* palette,
                uint32_t* out) {
    int i = 0;
    [[maybe_unused]] const px::Width width = px::RunWidth();
#if defined(PLAT_PX_AVX512)
    // AVX-512 does not imply the VBMI byte permutes, hence the second question. This path loads
    // all 1024 plane bytes however short the span is, so spans under 16 pixels take the code
    // below.
    if (width == px::Width::Avx512 && n >= 16 && HasVbmi()) {
        UnpackVbmi(in, n, planes, out);
        return;
    }
#endif
#if defined(PLAT_PX_AVX2)
    if (width >= px::Width::Avx2) i = UnpackGather(in, n, palette, out);
#endif
    for (; i < n; ++i) out[i] = palette[in[i]];
}
}  // namespace

void PackedPixels::UnpackTo(int y, int x0, int n, uint32_t* out) const {
    UnpackWith(index_.data() + static_cast<size_t>(y) * w_ + x0, n,
               planes_.data() + static_cast<size_t>(rowBand_[y]) * 1024, palette_.data() + rowPalette_[y],
               out);
}

void PackedPixels::Shade(int y, uint32_t shade, ShadedBand& out) const {
    const int band = rowBand_[y];
    // Rows of one band share their shaded colours, so going down a picture the work is done once
    // per band, as long as the caller keeps passing the same ShadedBand.
    if (out.of == this && out.band == band && out.shade == shade) return;
    out.of = this;
    out.band = band;
    out.shade = shade;
    const size_t colours = bandColours_[band];
    std::copy_n(palette_.data() + rowPalette_[y], colours, out.palette.begin());
    std::fill(out.palette.begin() + colours, out.palette.end(), 0u);
    // The shade is applied to the band's colours, at most 256 of them, instead of to each pixel.
    px::OverFill(out.palette.data(), static_cast<int>(colours), shade);
    for (size_t i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c) out.planes[c * 256 + i] = static_cast<uint8_t>(out.palette[i] >> (8 * c));
}

// `s` must come from Shade for a row of the same band as y; this is not checked, and another
// band's colours would give wrong pixels.
void PackedPixels::UnpackShadedTo(int y, int x0, int n, const ShadedBand& s, uint32_t* out) const {
    UnpackWith(index_.data() + static_cast<size_t>(y) * w_ + x0, n, s.planes.data(), s.palette.data(), out);
}

std::shared_ptr<const PackedPixels> PackedPixels::PackGreys(int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    const size_t n = static_cast<size_t>(width) * height;
    // All four bytes must equal the alpha: 0x80808080 passes, while opaque black, 0xFF000000,
    // makes the whole picture null.
    for (size_t i = 0; i < n; ++i)
        if (pixels[i] != (pixels[i] >> 24) * 0x01010101u) return nullptr;
    auto p = std::make_shared<PackedPixels>();
    p->w_ = width;
    p->h_ = height;
    p->bands_ = 1;
    p->index_.resize(n);
    // The alpha serves as the index, so one fixed palette of 256 greys does for every row.
    for (size_t i = 0; i < n; ++i) p->index_[i] = static_cast<uint8_t>(pixels[i] >> 24);
    p->rowPalette_.assign(height, 0);
    p->rowBand_.assign(height, 0);
    p->bandOpaque_.assign(1, 0);
    p->bandColours_.assign(1, 256);
    p->palette_.resize(256);
    p->planes_.resize(1024);
    for (uint32_t a = 0; a < 256; ++a) {
        p->palette_[a] = a * 0x01010101u;
        for (int c = 0; c < 4; ++c) p->planes_[c * 256 + a] = static_cast<uint8_t>(a);
    }
    return p;
}

std::shared_ptr<const PackedPixels> PackedPixels::Pack(
    int width, int height, const std::function<void(int y, uint32_t* row)>& fill) {
    if (width <= 0 || height <= 0) return nullptr;
    auto p = std::make_shared<PackedPixels>();
    p->w_ = width;
    p->h_ = height;
    p->index_.resize(static_cast<size_t>(width) * height);
    p->rowPalette_.resize(height);
    p->rowBand_.resize(height);
    std::vector<uint32_t> row(width);
    BandTable band;
    band.Clear();
    size_t bandFirst = 0;  // the band's first row
    auto close = [&](size_t colours) {
        // Only the first `colours` entries belong to the band; a row that failed to fit may have
        // added more after them.
        p->palette_.insert(p->palette_.end(), band.colours().begin(), band.colours().begin() + colours);
        const size_t at = p->planes_.size();
        p->planes_.resize(at + 1024, 0);
        bool opaque = true;
        for (size_t i = 0; i < colours; ++i) {
            // Byte c of colour i goes to c * 256 + i. For 0xFF0A3C22 at index 5, 0x22 lands at 5,
            // 0x3C at 261, 0x0A at 517 and 0xFF at 773. Unused entries stay zero, as the permutes
            // load whole planes.
            for (int c = 0; c < 4; ++c) p->planes_[at + c * 256 + i] = band.colours()[i] >> (8 * c) & 255;
            // Alpha is the top byte, so this holds exactly when it is 255; one translucent colour
            // makes the band not opaque.
            opaque &= band.colours()[i] >= 0xFF000000u;
        }
        p->bandOpaque_.push_back(opaque ? 1 : 0);
        p->bandColours_.push_back(static_cast<uint16_t>(colours));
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
            // With 200 colours known and 80 new ones in the row, 56 are added before the 57th
            // fails. Closing with 200 drops those 56, and the second attempt writes the row's
            // indices afresh.
            close(known);
            band.Clear();
            bandFirst = y;
        }
        // Colours join palette_ only when their band closes, so its size now is where the open
        // band will begin. Likewise bands_ is the number the open band will get.
        if (bandFirst == static_cast<size_t>(y))
            p->rowPalette_[y] = static_cast<uint32_t>(p->palette_.size());
        else
            p->rowPalette_[y] = p->rowPalette_[y - 1];
        p->rowBand_[y] = static_cast<uint16_t>(p->bands_);
    }
    // The last band is still open here, and its rows already point at colours that only this call
    // stores.
    close(band.colours().size());
    p->palette_.shrink_to_fit();
    return p;
}

}  // namespace plat
