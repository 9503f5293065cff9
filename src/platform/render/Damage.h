#pragma once
// What changed on screen between two frames: each frame is a list of draws in painting order, and the
// rectangles where the two lists paint differently are found, clipped and merged.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plat {

// Pixels [x0, x1) x [y0, y1), origin top left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    PixelRect Intersect(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).Empty(); }
    bool operator==(const PixelRect&) const = default;
};

// One draw as far as its pixels are concerned: two records with equal looks paint the same pixels.
struct DrawRecord {
    enum class Path : uint8_t { Exact, Sampled, Fill };
    const void* id = nullptr;  // the widget or sprite drawing it, to pair the draw across frames
    uint64_t content = 0;      // which pixels are drawn (a picture's or a text's generation)
    uint32_t modulation = 0;   // tint times alpha, one byte per channel
    uint32_t fill = 0;         // the colour of a one-colour draw
    Path path = Path::Exact;
    PixelRect dst;     // where the picture goes, before clipping
    PixelRect clip;    // what the draw may touch
    PixelRect bounds;  // dst within clip: every pixel the draw can change

    bool SameLook(const DrawRecord& o) const {
        return content == o.content && modulation == o.modulation && fill == o.fill && path == o.path &&
               dst == o.dst && clip == o.clip;
    }
};

class DamageFinder {
  public:
    // Appends to `out` every rectangle where painting `after` over what `before` painted could differ:
    // draws that appeared, went, changed look, or changed order against the others.
    void Diff(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
              std::vector<PixelRect>& out);

  private:
    std::unordered_map<const void*, int> index_;
    std::vector<char> matched_;
    std::vector<int> order_, tails_, tailAt_, parent_;
    std::vector<char> keep_;
};

// Clips the rectangles to the screen, drops empty ones and merges those whose union costs little more
// than they do apart; many small ones or most of the screen become one rectangle.
void MergeDamage(std::vector<PixelRect>& rects, const PixelRect& screen);

}  // namespace plat
