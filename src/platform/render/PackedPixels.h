#pragma once
// A picture of few colours held as one byte a pixel: an index into the palette of the band of rows the
// pixel lies in. A full-screen felt has under 800 colours in all and about 200 in a row, so it costs a
// quarter of its plain size (2 MB instead of 8 at 1080x1920); SpanImage unpacks it a row at a time as it
// is drawn, to the very pixels it was packed from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/PixelMemory.h"

namespace plat {

class PackedPixels {
  public:
    // Packs the rows `fill` writes (width pixels each), one row at a time, so the picture is never held
    // whole. Null when a single row has more than 256 colours.
    static std::shared_ptr<const PackedPixels> Pack(int width, int height,
                                                    const std::function<void(int y, uint32_t* row)>& fill);

    // A picture whose every pixel is the grey of its own alpha (white text, premultiplied): one palette of
    // the 256 greys, the alpha of each pixel its index, no search for colours. Null when a pixel is not.
    static std::shared_ptr<const PackedPixels> PackGreys(int width, int height, const uint32_t* pixels);

    int width() const { return w_; }
    int height() const { return h_; }
    void Unpack(int y, uint32_t* out) const { UnpackTo(y, 0, w_, out); }
    // Only [x0, x1) of the row, into the same places of out.
    void Unpack(int y, int x0, int x1, uint32_t* out) const {
        if (x1 > x0) UnpackTo(y, x0, x1 - x0, out + x0);
    }
    // n pixels of row y from x0 on, into out[0, n): a whole opaque span goes straight into a frame.
    // Sixteen table lookups at once with AVX-512 VBMI byte permutes, eight with AVX2 gathers, one at a
    // time otherwise (px::RunWidth decides, so the tests run each way).
    void UnpackTo(int y, int x0, int n, uint32_t* out) const;
    uint32_t At(int x, int y) const {
        return palette_[rowPalette_[y] + index_[static_cast<size_t>(y) * w_ + x]];
    }
    // The palette of one band with a uniform premultiplied colour laid over each of its colours (by
    // px::OverFill, so the very bytes of blending it over the unpacked pixels): a felt under a shade is
    // unpacked shaded in one pass. Made for the band of the row it is asked for, kept while rows of the
    // same band and colour ask again.
    struct ShadedBand {
        const PackedPixels* of = nullptr;
        int band = -1;
        uint32_t shade = 0;
        alignas(64) std::array<uint8_t, 1024> planes{};  // as planes_
        std::array<uint32_t, 256> palette{};
    };
    void Shade(int y, uint32_t shade, ShadedBand& out) const;
    // UnpackTo with the shaded colours of row y's band (Shade for that row first).
    void UnpackShadedTo(int y, int x0, int n, const ShadedBand& s, uint32_t* out) const;
    size_t bands() const { return bands_; }
    // Whether every colour row y can hold is opaque (a felt's rows): its kind is known without unpacking it.
    bool RowOpaque(int y) const { return bandOpaque_[rowBand_[y]] != 0; }

  private:
    int w_ = 0, h_ = 0;
    size_t bands_ = 0;
    std::vector<uint8_t, PixelAllocator<uint8_t, kPictureOffset>> index_;  // w_ * h_
    std::vector<uint32_t> palette_;                                        // every band's, one after another
    std::vector<uint32_t> rowPalette_;                                     // per row: its band's first entry
    std::vector<uint16_t> bandColours_;                                    // per band: its palette's size
    std::vector<uint16_t> rowBand_;                                        // per row: its band
    // Per band, its palette as four planes of 256 bytes (blue, green, red, alpha; unused entries 0): what
    // the byte permutes look colours up in.
    std::vector<uint8_t> planes_;
    std::vector<uint8_t> bandOpaque_;  // per band: every colour of its palette has full alpha
};

}  // namespace plat
