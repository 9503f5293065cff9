#pragma once
// Draws a scene into a CPU frame of premultiplied ARGB32 pixels: the world's sprites back to front by
// depth (ties in creation order), then the UI canvas in tree order with group alpha and scroll clips.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Scene.h"
#include "platform/Types.h"
#include "platform/render/SpanImage.h"

namespace plat {

class Sprite;
class UiText;
struct Picture;

// Where a frame goes: `stride` is the distance between rows in pixels.
struct FrameTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

class Compositor {
  public:
    void Render(Scene& scene, const FrameTarget& target);
    // Sends every draw through the sampled, per-pixel path (the one scaled and tinted draws take); the
    // tests compare it with the fast span path.
    void SetSampledOnly(bool on) { sampledOnly_ = on; }
    size_t CachedCount() const { return pictures_.size() + texts_.size(); }

    // Colour the frame is cleared to where nothing covers it.
    static constexpr uint32_t kBackground = 0xFF0A3C22u;

  private:
    struct IRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // Per-channel factors 0..255 for the tint times the alpha.
    struct Mod {
        uint32_t r = 255, g = 255, b = 255, a = 255;
        bool Identity() const { return (r & g & b & a) == 255; }
        bool Uniform() const { return r == a && g == a && b == a; }
    };
    struct PicEntry {
        std::weak_ptr<const Picture> owner;
        SpanImage image;
    };
    struct TextEntry {
        std::string text;
        float px = 0;
        bool bold = false;
        SpanImage image;
        uint64_t lastUsed = 0;
    };
    struct Item {
        float z;
        uint64_t order;
        Sprite* s;
    };

    const SpanImage* Prepared(const std::shared_ptr<const Picture>& p);
    const SpanImage* PreparedText(const UiText& t);
    void CollectSprites(Node& n);
    void DrawUi(Scene& scene, Node& n, float alpha, const IRect& clip);
    // Draws the image over the float rectangle, clipped.
    void Draw(const SpanImage& img, Color tint, float alpha, float x, float y, float w, float h,
              const IRect& clip);
    void DrawExact(const SpanImage& img, Mod m, int dx, int dy, const IRect& clip);
    void DrawSampled(const SpanImage& img, Mod m, const IRect& dst, const IRect& clip);
    void Fill(uint32_t premultiplied, const IRect& dst, const IRect& clip);
    void Purge();

    FrameTarget fb_;
    bool sampledOnly_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<const Picture*, PicEntry> pictures_;
    std::unordered_map<const UiText*, TextEntry> texts_;
    std::vector<Item> items_;     // reused frame to frame
    std::vector<int> columnMap_;  // source column of each destination column of a sampled draw
};

}  // namespace plat
