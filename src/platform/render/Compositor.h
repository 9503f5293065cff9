#pragma once
// Draws a scene into a CPU frame of premultiplied ARGB32 pixels: the world's sprites back to front by
// depth (ties in creation order), then the UI canvas in tree order with group alpha and scroll clips.
// Each frame is first listed as draws; drawing into the same target as last time, only the rectangles
// where the list paints differently are recomposed (the damage), everything else is left as it is.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "platform/Types.h"
#include "platform/render/BandPool.h"
#include "platform/render/Damage.h"
#include "platform/render/Image.h"
#include "platform/render/PackedPixels.h"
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
    // Off: every frame is recomposed whole (the tests compare both ways).
    void SetDamageTracking(bool on) { tracking_ = on; }
    // The next frame is recomposed whole (the target's pixels were changed behind our back).
    void Invalidate() { valid_ = false; }
    // The rectangles the last Render recomposed, and their pixels in all.
    const std::vector<PixelRect>& damage() const { return damage_; }
    uint64_t damagePixels() const { return damagePixels_; }
    // The pixels the last Render painted: within the damage, only where some draw changed (the damage's
    // rectangles are merged and may hold pixels nothing changed, which are left as they are).
    uint64_t paintedPixels() const { return paintedPixels_; }
    // Sends every draw through the sampled, per-pixel path (the one scaled and tinted draws take); the
    // tests compare it with the fast span path.
    void SetSampledOnly(bool on) { sampledOnly_ = on; }
    // Off: an opaque picture faded over the very pixels it left there itself is blended all the same
    // (the tests compare both ways).
    void SetSelfOverSkip(bool on) { selfOverOn_ = on; }
    uint64_t SelfOverSkips() const { return selfOverSkips_; }  // band pieces of draws left out so far
    // Off: what later opaque draws cover is painted all the same (the tests compare both ways).
    void SetOcclusion(bool on) { occlusionOn_ = on; }
    static bool OcclusionByDefault();
    // Off: the felt under a translucent full-screen fill (a popup's shade) is copied and then shaded
    // rather than unpacked shaded in one pass where nothing lies between them (the tests compare both).
    void SetShadedFelt(bool on) { shadedFeltOn_ = on; }
    uint64_t ShadedFeltPieces() const { return shadedFeltPieces_; }  // pieces painted that way so far
    // Band pieces of draws left out whole or in part so far, as later opaque draws covered them.
    uint64_t HiddenPieces() const { return hiddenPieces_; }
    // Paints in bands of this many rows (0: as many as fit the cache); the tests compare band heights.
    void SetBandRows(int rows) { bandRows_ = rows; }
    // A frame recomposing at least this many pixels has its bands painted by helper threads beside the
    // main one (0: every frame); the tests compare it with painting on one thread.
    void SetParallelPixels(uint64_t pixels) { parallelPixels_ = pixels; }
    // Helper threads (-1: SOLITAIRE_PAINT_HELPERS when set, else as many as the machine's cores allow;
    // none without threads). Made at the first frame that needs them and kept until the compositor goes.
    void SetHelpers(int helpers);
    uint64_t ParallelFrames() const { return parallelFrames_; }  // frames painted on several threads so far
    uint64_t BandsBeside() const { return bandsBeside_; }        // bands the helpers painted so far
    size_t CachedCount() const { return pictures_.size() + texts_.size(); }
    uint64_t TextsDrawn() const { return textsDrawn_; }  // texts this compositor drew in its frames so far
    // Of those, the texts the text thread drew while their frame was still listed and painted.
    uint64_t TextsDrawnWhileListing() const { return textsWhileListing_; }

    // Draws the text of every UiText under an active node beside the main thread (once per text, size and
    // weight), for the compositor that first shows it to take instead of drawing it in that frame: a
    // scene being built calls it while nothing is shown yet. Headless runs draw in the frame as before.
    static void PrepareTextsBeside(Scene& scene);
    // Draws beside the main thread the text of every UiText under `root`, shown or not, and keeps each
    // until a compositor shows it, however long that takes: a popup built hidden then only composes its
    // first frame (texts set as it opens are drawn in that frame as before).
    static void PrepareHiddenTextsBeside(Node& root);
    // The hidden text `t` shows now will not show: what was drawn of it beside is let go of.
    static void LetGoOfHiddenText(const UiText& t);
    // Waits for the texts being drawn beside; how many prepared texts compositors have taken so far.
    static void WaitForTextsBeside();
    static uint64_t TextsTakenFromBeside();

    // Below this much damage a frame is painted on the main thread alone: waking the helpers would cost
    // about what they save.
    static constexpr uint64_t kParallelPixels = 250'000;

    // Colour the frame is cleared to where nothing covers it.
    static constexpr uint32_t kBackground = 0xFF0A3C22u;

  private:
    using IRect = PixelRect;
    // Per-channel factors 0..255 for the tint times the alpha.
    struct Mod {
        uint32_t r = 255, g = 255, b = 255, a = 255;
        bool Identity() const { return (r & g & b & a) == 255; }
        bool Uniform() const { return r == a && g == a && b == a; }
    };
    struct PicEntry {
        std::weak_ptr<const Picture> owner;
        SpanImage image;
        uint64_t generation = 0;
        uint64_t paints = 0;    // the picture's paint count the image was borrowed at
        uint64_t lastUsed = 0;  // frame
    };
    struct TextEntry {
        std::string text;
        float px = 0;
        bool bold = false;
        std::shared_ptr<const SpanImage> image;  // shared by the widgets showing the same text
        int width = 0, height = 0;               // the image's, known before it is drawn
        uint64_t generation = 0;
        uint64_t lastUsed = 0;
        uint64_t drawnIn = 0;  // the frame that draws it, while it is still to be drawn (else 0)
        size_t pending = 0;    // then: which of the frame's texts to draw
    };
    // A text the frame shows that no one has drawn yet: measured while listing and handed to the text
    // thread, which draws it while the rest is listed and painted. Whoever claims it first draws it: the
    // main thread before painting on its own, a band that shows it (the others wait for it).
    struct TextToDraw {
        std::shared_ptr<SpanImage> image;
        std::string text;
        float px = 0;
        bool bold = false;
        std::atomic<bool> claimed{false}, ready{false};
        bool byTextThread = false;
        int64_t nanos = 0;  // with the draw log on
    };
    static void DrawIfUnclaimed(TextToDraw& t, bool textThread, bool timed);
    struct Item {
        float z;
        uint64_t order;
        Sprite* s;
    };
    // What one painting thread writes besides its rows of the frame: nothing a band reads is shared and
    // written at once.
    struct alignas(64) BandWork {          // a cache line of its own: each thread counts in its own
        std::vector<int> columnMap;        // source column of each destination column of a sampled draw
        std::vector<uint32_t> sampledRow;  // the source pixels of one destination row of a sampled draw
        std::vector<uint32_t> unpacked;    // a row of a packed picture
        std::vector<std::pair<size_t, PixelRect>> covers;    // the opaque boxes in the band, by draw
        std::vector<PixelRect> pieces, cut;                  // what of a draw is left to paint
        std::vector<PixelRect> changed;                      // what of a band some draw changed
        std::vector<std::pair<int, int>> between, feltOnly;  // columns with draws between felt and shade
        PackedPixels::ShadedBand shaded;
        uint64_t selfOverSkips = 0, hidden = 0, shadedFelt = 0;
        uint64_t painted = 0;
        uint64_t bands = 0;
        std::vector<int64_t> drawNanos;         // per draw, with the draw log on
        int64_t startNanos = 0, busyNanos = 0;  // with the draw log on: its first band, and all its bands
    };

    const PicEntry& Prepared(const std::shared_ptr<const Picture>& p);
    const TextEntry& PreparedText(const UiText& t);
    void CollectSprites(Node& n);
    void ListWorld(Scene& scene);
    void ListUi(Scene& scene, Node& n, float alpha, const IRect& clip);
    // Lists a draw of the image over the float rectangle, clipped. A text still to be drawn (`pending`
    // its index among the frame's, else -1) is listed at the size it will have.
    void List(const void* id, const SpanImage& img, uint64_t content, Color tint, float alpha, float x,
              float y, float w, float h, const IRect& clip, const std::string& name, int pending = -1,
              int pendingWidth = 0, int pendingHeight = 0);
    // Draws the frame's texts no one has claimed, then waits for the others; a band showing one draws it
    // or waits for it.
    void DrawTexts();
    void WaitForText(int pending) const;
    // With SOLITAIRE_DRAW_LOG=FILE set, every frame that recomposes a quarter of the screen or more is
    // written there: its draws, their paths and what each cost (for finding the slow frames' work).
    void LogFrame(int64_t micros);
    void NoteMade(const std::string& name, int64_t from);
    // Paints the listed draws inside `area`.
    void Paint(const IRect& area, BandWork& w);
    void PaintBand(const IRect& area, BandWork& w);
    void PaintDraws(const IRect& area, BandWork& w);
    // Draws [from, to) inside `area` (w.covers made for `area` or a box holding it).
    void PaintRange(const IRect& area, size_t from, size_t to, BandWork& w);
    // The draw of a translucent fill over all of `area` with only the felt and draws beside it under it
    // (the felt then shaded in one pass where nothing lies between), else 0.
    size_t ShadeOverFelt(const IRect& area) const;
    // Paints felt and shade `shade` in one pass over the columns of `area` nothing between them touches,
    // and puts the other columns in w.between.
    void PaintShadedFelt(const IRect& area, size_t shade, BandWork& w);
    // Puts in w.changed the parts of `area` that hold a rectangle of changed_, merged into a few boxes
    // side by side (the whole area when they cover most of it).
    void ChangedParts(const IRect& area, BandWork& w) const;
    // Puts in w.pieces what of `mine` the opaque boxes w.covers[later...] leave uncovered.
    static void Uncovered(const IRect& mine, size_t later, BandWork& w);
    // Paints the damage a band of rows at a time on the main thread and the helpers; false when there
    // are no helpers.
    bool PaintBeside();
    // Whether draw i fades an opaque picture over itself within `area`: the same picture put there whole by
    // an earlier draw with nothing drawn over it since. A fade of p over p gives p to the last bit
    // (round(p f / 255) + round(p (255 - f) / 255) = p, 255 being odd), so such a draw changes nothing.
    bool OverItself(size_t i, const IRect& area) const;
    void DrawExact(const SpanImage& img, Mod m, int dx, int dy, const IRect& clip, BandWork& w);
    void DrawSampled(const SpanImage& img, Mod m, const IRect& dst, const IRect& clip, BandWork& w);
    void Fill(uint32_t premultiplied, const IRect& dst, const IRect& clip);
    void Purge();

    FrameTarget fb_;
    FrameTarget last_;    // the target the previous frame went to
    bool valid_ = false;  // last_ holds the previous frame in full
    bool tracking_ = true;
    bool sampledOnly_ = false;
    int bandRows_ = 0;
    bool selfOverOn_ = true;
    uint64_t selfOverSkips_ = 0;
    // SOLITAIRE_OCCLUSION=0 paints what opaque draws cover for a run (to compare frame times with and
    // without in the same binary).
    bool occlusionOn_ = OcclusionByDefault();
    uint64_t hiddenPieces_ = 0;
    bool shadedFeltOn_ = true;
    uint64_t shadedFeltPieces_ = 0;
    std::vector<IRect> covers_;  // per draw: where it is sure to leave opaque pixels (empty: nowhere)
    uint64_t generations_ = 0;
    uint64_t textsDrawn_ = 0;
    std::vector<DrawRecord> draws_, previous_;
    std::vector<const SpanImage*> images_;  // the picture of each of draws_
    std::vector<int> pendingOf_;            // per draw: the text still to be drawn it shows, or -1
    std::vector<std::shared_ptr<TextToDraw>> textsToDraw_;  // this frame's
    uint64_t textsWhileListing_ = 0;
    bool feltCovers_ = false, previousFeltCovers_ = false;
    DamageFinder finder_;
    std::vector<PixelRect> damage_;
    uint64_t damagePixels_ = 0;
    // The damage as found, before merging: painting is kept to it (empty with changedKnown_ false: the
    // whole damage is painted).
    std::vector<PixelRect> changed_;
    bool changedKnown_ = false;
    uint64_t paintedPixels_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<const Picture*, PicEntry> pictures_;
    uint64_t madeSinceSweep_ = 0;  // entries made since those of pictures gone were last let go of
    std::unordered_map<const UiText*, TextEntry> texts_;
    std::vector<Item> items_;     // reused frame to frame
    std::vector<BandWork> work_;  // per painting thread, the main thread's first
    std::unique_ptr<BandPool> pool_;
    int helpers_ = -1;
    uint64_t parallelPixels_ = kParallelPixels;
    uint64_t parallelFrames_ = 0, bandsBeside_ = 0;
    bool lastBeside_ = false;       // the last frame was painted with the helpers
    bool wokenAhead_ = false;       // the helpers were woken while this frame was listed
    std::vector<IRect> bands_;      // the rows each job of a frame painted beside paints
    std::FILE* drawLog_ = nullptr;  // SOLITAIRE_DRAW_LOG, when set
    std::vector<std::string> drawNames_;
    std::vector<int64_t> drawNanos_;
    int64_t listNanos_ = 0, paintFrom_ = 0;  // with the draw log on: listing and diffing; painting's start
    std::string made_;  // with the draw log on: the pictures and texts drawn while listing, with their times
};

}  // namespace plat
