#include "platform/render/Compositor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/Async.h"
#include "platform/Sprite.h"
#include "platform/render/Picture.h"
#include "platform/render/PixelOps.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace plat {
using px::Div255;
using px::Over;
using px::Scale;

namespace {
constexpr uint64_t kPurgeEveryFrames = 600;
constexpr uint64_t kTextUnusedFrames = 600;
constexpr uint64_t kLazyUnusedFrames = 600;
constexpr uint64_t kSweepAfterMade = 8;  // new picture entries between sweeps of those whose picture went
// A drawn size this close to the picture's own is drawn pixel for pixel.
// A picture drawn for a size it misses by less than a pixel (cards are drawn at a whole-pixel width
// of window width / 8) is copied at its own size, centred, rather than resampled: crisper and faster.
constexpr float kExactSlack = 1.0f;
// Bands of about this many pixels (at least this many rows): a band of the frame and of the pictures drawn
// into it fit in a core's cache.
constexpr int kBandPixels = 48 * 1024;
constexpr int kBandMinRows = 8;

std::FILE* OpenDrawLog() {
    static std::FILE* f = [] {
        const char* path = std::getenv("SOLITAIRE_DRAW_LOG");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    return f;
}

int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint32_t ToByte(float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

int RoundPx(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}

struct ModF {
    uint32_t r, g, b, a;
};
// Row y of a picture where [x0, x1) is read. A packed picture is unpacked into the painting thread's own
// row, not the one the picture keeps: another thread may be painting the same picture into other rows.
const uint32_t* RowOf(const SpanImage& img, int y, int x0, int x1, std::vector<uint32_t>& row) {
    if (!img.packed()) return img.Row(y);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, img.width());
    if (row.size() < static_cast<size_t>(img.width())) row.resize(img.width());
    if (x1 > x0) img.CopyRow(y, x0, x1 - x0, row.data() + x0);
    return row.data();
}

// The tint and alpha applied to one premultiplied pixel.
inline uint32_t Modulate(uint32_t p, const ModF& m) {
    return (Div255((p >> 24) * m.a) << 24) | (Div255(((p >> 16) & 255) * m.r) << 16) |
           (Div255(((p >> 8) & 255) * m.g) << 8) | Div255((p & 255) * m.b);
}
}  // namespace

const Compositor::PicEntry& Compositor::Prepared(const PictureRef& p) {
    auto it = pictures_.find(p.get());
    if (it != pictures_.end() && !it->second.owner.expired()) {
        PicEntry& e = it->second;
        e.lastUsed = frame_;
        // A picture drawn on demand may have been dropped (by another compositor) and drawn again.
        if (p->paint && (p->image.Empty() || e.paints != p->paints)) {
            const int64_t from = drawLog_ ? NowNanos() : 0;
            e.image = SpanImage::Borrowing(p->Pixels());
            if (drawLog_) NoteMade(p->name, from);
            e.paints = p->paints;
            e.generation = ++generations_;
        }
        return e;
    }
    if (it != pictures_.end()) pictures_.erase(it);  // the address was reused by a new picture
    ++madeSinceSweep_;
    auto& e = pictures_[p.get()];
    e.owner = p;
    // Drawn straight from the picture's pixels: the entry is only used while its owner is alive.
    const int64_t from = drawLog_ ? NowNanos() : 0;
    e.image = SpanImage::Borrowing(p->Pixels());
    if (drawLog_) NoteMade(p->name, from);
    e.paints = p->paints;
    e.lastUsed = frame_;
    e.generation = ++generations_;
    return e;
}

namespace {
// Texts drawn beside the main thread, waiting for a compositor to show them.
struct TextKey {
    std::string text;
    float px;
    bool bold;
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        return std::hash<std::string>()(k.text) ^ std::hash<float>()(k.px) * 31 ^ size_t(k.bold);
    }
};
struct TextsBeside {
    std::mutex mutex;
    std::unordered_map<TextKey, SpanImage, TextKeyHash> ready;
    std::unordered_set<TextKey, TextKeyHash> asked;
    // Texts of hidden popups: not let go of by a purge, since their popup may open minutes later.
    std::unordered_map<TextKey, SpanImage, TextKeyHash> kept;
    std::unordered_set<TextKey, TextKeyHash> keptAsked;
    std::vector<std::future<void>> work;
    uint64_t taken = 0;
};
TextsBeside& Beside() {
    static TextsBeside* b = new TextsBeside;  // never destroyed: a drawing may still run at exit
    return *b;
}
void CollectTexts(Node& n, bool hiddenToo, std::vector<TextKey>& out) {
    if (!hiddenToo && !n.activeSelf()) return;
    if (auto* t = n.GetComponent<UiText>(); t && !t->text().empty())
        out.push_back({t->text(), t->fontPx(), t->bold()});
    for (auto& c : n.children()) CollectTexts(*c, hiddenToo, out);
}

void DrawTextsBeside(const std::vector<TextKey>& keys, bool keep) {
    TextsBeside& b = Beside();
    std::vector<TextKey> fresh;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        for (auto& k : keys)
            if ((keep ? b.keptAsked : b.asked).insert(k).second) fresh.push_back(k);
    }
    if (fresh.empty()) return;
    b.work.push_back(std::async(std::launch::async, [keys = std::move(fresh), keep] {
        for (const TextKey& k : keys) {
            SpanImage img(RenderText(k.text, k.px, Color{1, 1, 1, 1}, k.bold));
            TextsBeside& b = Beside();
            std::lock_guard<std::mutex> lock(b.mutex);
            if (keep && !b.keptAsked.contains(k)) continue;  // let go of while it was being drawn
            (keep ? b.kept : b.ready).emplace(k, std::move(img));
        }
    }));
}
}  // namespace

namespace {
// One thread that draws the texts frames list new from the moment they are listed: the frame that first
// shows a popup then lists and paints meanwhile (a text is a few hundred microseconds of cairo at
// 1080x1920). Never destroyed: it may be drawing at exit.
class TextThread {
  public:
    void Post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    static TextThread& Get() {
        static TextThread* t = new TextThread;
        return *t;
    }

  private:
    TextThread() {
        std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                std::function<void()> job = std::move(jobs_.front());
                jobs_.pop_front();
                lock.unlock();
                job();
                job = nullptr;  // what it holds goes before the lock is taken again
                lock.lock();
            }
        }).detach();
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace

void Compositor::PrepareTextsBeside(Scene& scene) {
    if (!kHasThreads) return;
    std::vector<TextKey> keys;
    CollectTexts(*scene.uiRoot(), false, keys);
    DrawTextsBeside(keys, false);
}

void Compositor::PrepareHiddenTextsBeside(Node& root) {
    if (!kHasThreads) return;
    std::vector<TextKey> keys;
    CollectTexts(root, true, keys);
    DrawTextsBeside(keys, true);
}

void Compositor::LetGoOfHiddenText(const UiText& t) {
    TextsBeside& b = Beside();
    const TextKey key{t.text(), t.fontPx(), t.bold()};
    std::lock_guard<std::mutex> lock(b.mutex);
    b.kept.erase(key);
    b.keptAsked.erase(key);
}

void Compositor::WaitForTextsBeside() {
    TextsBeside& b = Beside();
    for (auto& w : b.work) w.wait();
}

uint64_t Compositor::TextsTakenFromBeside() {
    std::lock_guard<std::mutex> lock(Beside().mutex);
    return Beside().taken;
}

const Compositor::TextEntry& Compositor::PreparedText(const UiText& t) {
    TextEntry& e = texts_[&t];
    // Keyed by the widget; the content is checked too since a freed widget's address can come back.
    if (!e.image || e.text != t.text() || e.px != t.fontPx() || e.bold != t.bold()) {
        e.text = t.text();
        e.px = t.fontPx();
        e.bold = t.bold();
        e.image.reset();
        e.drawnIn = 0;
        // Another widget showing the same text (a title and its shadow) lends its pixels.
        for (const auto& [widget, other] : texts_)
            if (other.image && &other != &e && other.text == e.text && other.px == e.px &&
                other.bold == e.bold) {
                e.image = other.image;
                e.width = other.width;
                e.height = other.height;
                e.drawnIn = other.drawnIn;
                e.pending = other.pending;
                break;
            }
        if (!e.image) {
            TextsBeside& b = Beside();
            std::lock_guard<std::mutex> lock(b.mutex);
            const TextKey key{t.text(), t.fontPx(), t.bold()};
            for (auto* from : {&b.ready, &b.kept})
                if (auto it = from->find(key); it != from->end()) {
                    e.image = std::make_shared<const SpanImage>(std::move(it->second));
                    from->erase(it);
                    // Shown now: a popup opening again later may have it drawn beside again.
                    if (from == &b.kept) b.keptAsked.erase(key);
                    ++b.taken;
                    break;
                }
        }
        if (e.image) {
            if (e.drawnIn == 0) {
                e.width = e.image->width();
                e.height = e.image->height();
            }
        } else {
            // Measured now, drawn once the frame is listed: with helpers, by one of the painting threads
            // while the others paint (a text is a few hundred microseconds of cairo at 1080x1920).
            const TextPictureSize size = MeasureTextPicture(t.text(), t.fontPx(), t.bold());
            auto draw = std::make_shared<TextToDraw>();
            draw->image = std::make_shared<SpanImage>();
            draw->text = t.text();
            draw->px = t.fontPx();
            draw->bold = t.bold();
            e.image = draw->image;
            e.width = size.width;
            e.height = size.height;
            e.drawnIn = frame_;
            e.pending = textsToDraw_.size();
            textsToDraw_.push_back(std::move(draw));
            ++textsDrawn_;
        }
        e.generation = ++generations_;
    }
    e.lastUsed = frame_;
    return e;
}

void Compositor::DrawIfUnclaimed(TextToDraw& t, bool textThread, bool timed) {
    if (t.claimed.exchange(true, std::memory_order_acq_rel)) return;
    const int64_t from = timed ? NowNanos() : 0;
    *t.image = SpanImage(RenderText(t.text, t.px, Color{1, 1, 1, 1}, t.bold));
    if (timed) t.nanos = NowNanos() - from;
    t.byTextThread = textThread;
    t.ready.store(true, std::memory_order_release);
}

void Compositor::DrawTexts() {
    for (const auto& t : textsToDraw_) DrawIfUnclaimed(*t, false, drawLog_ != nullptr);
    for (const auto& t : textsToDraw_)
        while (!t->ready.load(std::memory_order_acquire)) std::this_thread::yield();
}

void Compositor::WaitForText(int pending) const {
    TextToDraw& t = *textsToDraw_[static_cast<size_t>(pending)];
    DrawIfUnclaimed(t, false, drawLog_ != nullptr);
    while (!t.ready.load(std::memory_order_acquire)) std::this_thread::yield();
}

bool Compositor::OcclusionByDefault() {
    static const bool on = [] {
        const char* v = std::getenv("SOLITAIRE_OCCLUSION");
        return !(v && std::string(v) == "0");
    }();
    return on;
}

void Compositor::NoteMade(const std::string& name, int64_t from) {
    made_ += " " + name + " " + std::to_string((NowNanos() - from) / 1000);
}

void Compositor::Purge() {
    std::erase_if(pictures_, [this](const auto& kv) {
        const std::shared_ptr<const Picture> p = kv.second.owner.lock();
        if (!p) return true;
        if (!p->paint || frame_ - kv.second.lastUsed <= kLazyUnusedFrames) return false;
        p->Drop();  // unseen for a while: drawn again when it shows
        return true;
    });
    std::erase_if(texts_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kTextUnusedFrames; });
    // Texts drawn beside and still not shown are drawn again if they ever show.
    TextsBeside& b = Beside();
    std::lock_guard<std::mutex> lock(b.mutex);
    std::erase_if(b.work, [](std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (b.work.empty()) b.ready.clear();
}

void Compositor::CollectSprites(Node& n) {
    if (!n.activeSelf()) return;
    if (auto* s = n.GetComponent<Sprite>(); s && s->picture())
        items_.push_back({n.WorldPosition().z, n.creationOrder(), s});
    for (auto& c : n.children()) CollectSprites(*c);
}

void Compositor::Render(Scene& scene, const FrameTarget& target) {
    if (!target.pixels || target.width <= 0 || target.height <= 0 || target.stride < target.width) return;
    // Texts kept for hidden popups were drawn for the window's size: a new size lets them go.
    if (last_.pixels && (last_.width != target.width || last_.height != target.height)) {
        std::lock_guard<std::mutex> lock(Beside().mutex);
        Beside().kept.clear();
    }
    fb_ = target;
    ++frame_;
    drawLog_ = OpenDrawLog();
    const int64_t renderFrom = drawLog_ ? NowNanos() : 0;
    // A big frame most often follows a big frame (a fade, a popup's clip): the helpers wake while this
    // one is listed rather than when its bands are ready.
    wokenAhead_ = pool_ && lastBeside_;
    if (wokenAhead_) pool_->Wake();
    lastBeside_ = false;
    if (frame_ % kPurgeEveryFrames == 0) Purge();
    // Cards sliding over one another show a new cut shadow every frame, each a new picture: the entries of
    // those gone are let go of soon (their runs at 1080x1920 came to about 1 MB between purges).
    if (madeSinceSweep_ >= kSweepAfterMade) {
        std::erase_if(pictures_, [](const auto& kv) { return kv.second.owner.expired(); });
        madeSinceSweep_ = 0;
    }
    const IRect full{0, 0, fb_.width, fb_.height};

    draws_.clear();
    covers_.clear();
    images_.clear();
    pendingOf_.clear();
    textsToDraw_.clear();
    drawNames_.clear();
    made_.clear();
    ListWorld(scene);
    ListUi(scene, *scene.uiRoot(), 1.f, full);
    // The new texts go to the text thread once all are measured (measuring waits for the text lock that
    // drawing holds). On one painting thread (the tests' single-threaded compositors) they are drawn
    // before painting.
    if (kHasThreads && helpers_ != 0)
        for (const auto& t : textsToDraw_)
            TextThread::Get().Post([t, timed = drawLog_ != nullptr] { DrawIfUnclaimed(*t, true, timed); });
    // The felt covers the whole frame: clearing under it would only cost time.
    feltCovers_ = false;
    if (!draws_.empty()) {
        const DrawRecord& first = draws_.front();
        // A text still being drawn is not read here: another thread may be writing its picture.
        feltCovers_ = first.path != DrawRecord::Path::Fill && pendingOf_.front() < 0 &&
                      images_.front()->opaque() && first.modulation == 0xFFFFFFFFu &&
                      first.dst.Intersect(full) == full;
    }

    damage_.clear();
    changed_.clear();
    changedKnown_ = false;
    const bool sameTarget = last_.pixels == target.pixels && last_.width == target.width &&
                            last_.height == target.height && last_.stride == target.stride;
    if (tracking_ && valid_ && sameTarget && feltCovers_ == previousFeltCovers_) {
        finder_.Diff(previous_, draws_, damage_);
        // Merged, the damage may span pixels nothing changed (cards flying all over under a shade that
        // stays as it was make it the whole screen): those keep last frame's pixels and are not painted.
        for (const IRect& r : damage_)
            if (const IRect c = r.Intersect(full); !c.Empty()) changed_.push_back(c);
        changedKnown_ = true;
        MergeDamage(damage_, full);
    } else {
        damage_.assign(1, full);
    }
    damagePixels_ = 0;
    for (const IRect& r : damage_) damagePixels_ += static_cast<uint64_t>(r.Area());
    if (work_.empty()) work_.resize(1);
    for (BandWork& w : work_) {
        w.selfOverSkips = w.hidden = w.painted = w.shadedFelt = 0;
        w.startNanos = w.busyNanos = 0;
        if (drawLog_) w.drawNanos.assign(draws_.size(), 0);
    }
    if (drawLog_) {
        paintFrom_ = NowNanos();
        listNanos_ = paintFrom_ - renderFrom;
    }
    if (damage_.empty() || damagePixels_ < parallelPixels_ || !PaintBeside()) {
        DrawTexts();
        for (const IRect& r : damage_) Paint(r, work_[0]);
    }
    DrawTexts();  // none left: every text the frame lists is drawn in it, shown or not
    if (drawLog_) drawNanos_.assign(draws_.size(), 0);
    paintedPixels_ = 0;
    for (const BandWork& w : work_) {
        selfOverSkips_ += w.selfOverSkips;
        hiddenPieces_ += w.hidden;
        shadedFeltPieces_ += w.shadedFelt;
        paintedPixels_ += w.painted;
        if (drawLog_)
            for (size_t i = 0; i < draws_.size(); ++i) drawNanos_[i] += w.drawNanos[i];
    }
    for (const auto& t : textsToDraw_) textsWhileListing_ += t->byTextThread;
    if (drawLog_)
        for (const auto& t : textsToDraw_)
            made_ += " text " + t->text.substr(0, 20) + " " + std::to_string(t->nanos / 1000);
    if (drawLog_ && damagePixels_ * 4 >= static_cast<uint64_t>(full.Area()))
        LogFrame((NowNanos() - renderFrom) / 1000);
    std::swap(previous_, draws_);
    previousFeltCovers_ = feltCovers_;
    last_ = target;
    valid_ = true;
}

void Compositor::SetHelpers(int helpers) {
    if (helpers == helpers_) return;
    helpers_ = helpers;
    pool_.reset();  // made again at the next frame that needs it
}

bool Compositor::PaintBeside() {
    if (!pool_) {
        int helpers = helpers_;
        // SOLITAIRE_PAINT_HELPERS=N sets the number for a run (to compare frame times with and without).
        if (const char* v = std::getenv("SOLITAIRE_PAINT_HELPERS"); helpers < 0 && v && *v)
            helpers = std::clamp(std::atoi(v), 0, 8);
        helpers = !kHasThreads   ? 0
                  : helpers >= 0 ? helpers
                                 : BandPool::HelpersFor(std::thread::hardware_concurrency());
        if (helpers == 0) return false;
        pool_ = std::make_unique<BandPool>(helpers);
    }
    if (pool_->helpers() == 0) return false;
    work_.resize(1 + pool_->helpers());
    for (BandWork& w : work_) {
        w.selfOverSkips = w.hidden = w.bands = w.painted = w.shadedFelt = 0;
        w.startNanos = w.busyNanos = 0;
        if (drawLog_) w.drawNanos.assign(draws_.size(), 0);
    }
    // Each job paints a band of rows across every rectangle of the damage: rectangles may overlap, but
    // rows of different jobs never do, so no pixel is written by two threads. A pixel comes out the same
    // whichever rectangle paints it and however often, as it is painted from the draws alone.
    IRect reach = damage_.front();
    int widest = 0;
    for (const IRect& r : damage_) {
        reach = reach.Union(r);
        widest = std::max(widest, r.x1 - r.x0);
    }
    const int rows = bandRows_ > 0 ? bandRows_ : std::max(kBandMinRows, kBandPixels / std::max(1, widest));
    bands_.clear();
    for (int y = reach.y0; y < reach.y1; y += rows)
        bands_.push_back({reach.x0, y, reach.x1, std::min(reach.y1, y + rows)});
    pool_->Run(bands_.size(), [this](size_t band, int worker) {
        for (const IRect& r : damage_)
            if (const IRect piece = r.Intersect(bands_[band]); !piece.Empty())
                PaintBand(piece, work_[worker]);
        ++work_[worker].bands;
    });
    ++parallelFrames_;
    lastBeside_ = true;
    for (size_t i = 1; i < work_.size(); ++i) bandsBeside_ += work_[i].bands;
    return true;
}

void Compositor::Paint(const IRect& area, BandWork& w) {
    // A large area is painted a band of rows at a time, every draw over one band before the next: the
    // band stays in the processor's cache from the first draw to the last, so a screen fading over the
    // felt goes out to memory once, not once per full-screen layer. Each pixel still meets the same
    // draws in the same order, so the bytes are those of painting draw after draw.
    const int rows =
        bandRows_ > 0 ? bandRows_ : std::max(kBandMinRows, kBandPixels / std::max(1, area.x1 - area.x0));
    for (int y = area.y0; y < area.y1; y += rows)
        PaintBand({area.x0, y, area.x1, std::min(area.y1, y + rows)}, w);
}

void Compositor::PaintBand(const IRect& area, BandWork& w) {
    const int64_t bandFrom = drawLog_ ? NowNanos() : 0;
    if (drawLog_ && w.startNanos == 0) w.startNanos = bandFrom;
    if (!changedKnown_) {
        PaintDraws(area, w);
        w.painted += static_cast<uint64_t>(area.Area());
    } else {
        ChangedParts(area, w);
        for (const IRect& part : w.changed) {
            PaintDraws(part, w);
            w.painted += static_cast<uint64_t>(part.Area());
        }
    }
    if (drawLog_) w.busyNanos += NowNanos() - bandFrom;
}

void Compositor::ChangedParts(const IRect& area, BandWork& w) const {
    // Boxes closer than this side by side are painted as one: each box costs a pass over the draws and
    // a call a row more for every draw it cuts.
    constexpr int kJoinGap = 48;
    w.changed.clear();
    for (const IRect& c : changed_)
        if (const IRect o = c.Intersect(area); !o.Empty()) w.changed.push_back(o);
    if (w.changed.size() < 2) return;
    std::sort(w.changed.begin(), w.changed.end(), [](const IRect& a, const IRect& b) { return a.x0 < b.x0; });
    // Joined left to right into boxes that share no column (each spanning the rows of all it took).
    size_t n = 0;
    int64_t changedArea = 0;
    for (size_t i = 1; i < w.changed.size(); ++i) {
        IRect& last = w.changed[n];
        const IRect& c = w.changed[i];
        if (c.x0 <= last.x1 + kJoinGap)
            last = last.Union(c);
        else
            w.changed[++n] = c;
    }
    w.changed.resize(n + 1);
    for (const IRect& c : w.changed) changedArea += c.Area();
    // Mostly changed: the whole band in one pass.
    if (changedArea * 8 >= area.Area() * 7) w.changed.assign(1, area);
}

void Compositor::PaintDraws(const IRect& area, BandWork& w) {
    if (!feltCovers_) Fill(kBackground, area, area);
    // What opaque draws cover in this band: the parts of earlier draws under them would not show.
    w.covers.clear();
    if (occlusionOn_)
        for (size_t i = 0; i < covers_.size(); ++i)
            if (const IRect c = covers_[i].Intersect(area); !c.Empty()) w.covers.emplace_back(i, c);
    const size_t shade = ShadeOverFelt(area);
    if (shade == 0) return PaintRange(area, 0, draws_.size(), w);
    PaintShadedFelt(area, shade, w);
    for (const auto& [x0, x1] : w.between) PaintRange({x0, area.y0, x1, area.y1}, 0, shade + 1, w);
    PaintRange(area, shade + 1, draws_.size(), w);
}

size_t Compositor::ShadeOverFelt(const IRect& area) const {
    if (!shadedFeltOn_ || !feltCovers_ || draws_.front().path != DrawRecord::Path::Exact ||
        !images_.front()->packedPixels())
        return 0;
    for (size_t i = 1; i < draws_.size(); ++i) {
        const DrawRecord& d = draws_[i];
        if (d.path != DrawRecord::Path::Fill || d.bounds.Intersect(area) != area) continue;
        return (d.fill >> 24) < 255 ? i : 0;
    }
    return 0;
}

void Compositor::PaintShadedFelt(const IRect& area, size_t shade, BandWork& w) {
    // Columns narrower than this between draws are painted draw after draw: a call a row more each.
    constexpr int kMinColumns = 64;
    w.between.clear();
    for (size_t i = 1; i < shade; ++i)
        if (const IRect o = draws_[i].bounds.Intersect(area); !o.Empty()) w.between.emplace_back(o.x0, o.x1);
    std::sort(w.between.begin(), w.between.end());
    size_t n = 0;
    for (const auto& [x0, x1] : w.between)
        if (n > 0 && x0 - w.between[n - 1].second < kMinColumns)
            w.between[n - 1].second = std::max(w.between[n - 1].second, x1);
        else
            w.between[n++] = {x0, x1};
    w.between.resize(n);
    if (n > 0 && w.between.front().first - area.x0 < kMinColumns) w.between.front().first = area.x0;
    if (n > 0 && area.x1 - w.between.back().second < kMinColumns) w.between.back().second = area.x1;
    w.feltOnly.clear();
    int from = area.x0;
    for (const auto& [x0, x1] : w.between) {
        if (x0 > from) w.feltOnly.emplace_back(from, x0);
        from = x1;
    }
    if (from < area.x1) w.feltOnly.emplace_back(from, area.x1);
    if (w.feltOnly.empty()) return;
    const int64_t started = drawLog_ ? NowNanos() : 0;
    size_t later = 0;  // the covers of draws after the shade
    while (later < w.covers.size() && w.covers[later].first <= shade) ++later;
    const DrawRecord& felt = draws_.front();
    const PackedPixels& packed = *images_.front()->packedPixels();
    const uint32_t fill = draws_[shade].fill;
    for (const auto& [x0, x1] : w.feltOnly) {
        Uncovered({x0, area.y0, x1, area.y1}, later, w);
        for (const IRect& p : w.pieces) {
            for (int y = p.y0; y < p.y1; ++y) {
                const int sy = y - felt.dst.y0;
                packed.Shade(sy, fill, w.shaded);
                packed.UnpackShadedTo(sy, p.x0 - felt.dst.x0, p.x1 - p.x0, w.shaded,
                                      fb_.pixels + static_cast<size_t>(y) * fb_.stride + p.x0);
            }
            ++w.shadedFelt;
        }
    }
    if (drawLog_) w.drawNanos[shade] += NowNanos() - started;
}

void Compositor::PaintRange(const IRect& area, size_t from, size_t to, BandWork& w) {
    size_t later = 0;  // the first of w.covers drawn after draw i
    for (size_t i = from; i < to; ++i) {
        const DrawRecord& d = draws_[i];
        while (later < w.covers.size() && w.covers[later].first <= i) ++later;
        if (!d.bounds.Overlaps(area)) continue;
        // A screen fading in or out over the table lays the felt over the felt: only its shade changes.
        // (Not an unfaded one: it covers the felt under it, which is then left out instead.)
        if (selfOverOn_ && d.path == DrawRecord::Path::Exact &&
            (!occlusionOn_ || d.modulation >> 24 != 255) && OverItself(i, area)) {
            ++w.selfOverSkips;
            continue;
        }
        if (pendingOf_[i] >= 0) {
            WaitForText(pendingOf_[i]);
            if (images_[i]->empty()) continue;  // a text cairo could not draw at the size measured
        }
        const IRect mine = d.bounds.Intersect(area);
        Uncovered(mine, later, w);
        if (w.pieces.size() != 1 || !(w.pieces.front() == mine)) ++w.hidden;
        const int64_t from = drawLog_ ? NowNanos() : 0;
        const uint32_t m = d.modulation;
        const Mod mod{m >> 16 & 255, m >> 8 & 255, m & 255, m >> 24};
        for (const IRect& clip : w.pieces) {
            switch (d.path) {
                case DrawRecord::Path::Exact:
                    DrawExact(*images_[i], mod, d.dst.x0, d.dst.y0, clip, w);
                    break;
                case DrawRecord::Path::Sampled:
                    DrawSampled(*images_[i], mod, d.dst, clip, w);
                    break;
                case DrawRecord::Path::Fill:
                    Fill(d.fill, d.dst, clip);
                    break;
            }
        }
        if (drawLog_) w.drawNanos[i] += NowNanos() - from;
    }
}

void Compositor::Uncovered(const IRect& mine, size_t later, BandWork& w) {
    // A cover is taken off a piece only where that leaves whole rows (a card under the next one in its
    // column, a pile under its top card), or whole columns when it is wide (a popup's panel): a piece
    // cut around a small cover costs a call a row more for each side, and the first draw into a band,
    // the felt, is paid in the frame's memory traffic whether it is cut or not.
    constexpr int kMinSideCut = 256;
    constexpr size_t kMaxPieces = 16;
    w.pieces.assign(1, mine);
    for (size_t k = later; k < w.covers.size() && !w.pieces.empty(); ++k) {
        const IRect& c = w.covers[k].second;
        if (!c.Overlaps(mine)) continue;
        w.cut.clear();
        for (const IRect& p : w.pieces) {
            const IRect o = p.Intersect(c);
            if (o.Empty()) {
                w.cut.push_back(p);
            } else if (o.x0 == p.x0 && o.x1 == p.x1) {
                if (p.y0 < o.y0) w.cut.push_back({p.x0, p.y0, p.x1, o.y0});
                if (o.y1 < p.y1) w.cut.push_back({p.x0, o.y1, p.x1, p.y1});
            } else if (o.y0 == p.y0 && o.y1 == p.y1 && o.x1 - o.x0 >= kMinSideCut) {
                if (p.x0 < o.x0) w.cut.push_back({p.x0, p.y0, o.x0, p.y1});
                if (o.x1 < p.x1) w.cut.push_back({o.x1, p.y0, p.x1, p.y1});
            } else {
                w.cut.push_back(p);
            }
        }
        if (w.cut.size() > kMaxPieces) break;  // a rare pile of covers: what is left is painted as it is
        std::swap(w.pieces, w.cut);
    }
}

void Compositor::LogFrame(int64_t micros) {
    std::fprintf(drawLog_,
                 "frame %llu: %lld us, %llu px in %zu rects (%llu painted), %zu draws, %llu band pieces "
                 "left out\n",
                 static_cast<unsigned long long>(frame_), static_cast<long long>(micros),
                 static_cast<unsigned long long>(damagePixels_), damage_.size(),
                 static_cast<unsigned long long>(paintedPixels_), draws_.size(),
                 static_cast<unsigned long long>(selfOverSkips_));
    // Where the frame's time went: listing and finding the damage, then each painting thread's start
    // (after the painting began) and the time it spent in its bands.
    std::fprintf(drawLog_, "  list %lld us; threads", static_cast<long long>(listNanos_ / 1000));
    for (const BandWork& w : work_)
        if (w.busyNanos > 0)
            std::fprintf(drawLog_, " [+%lld busy %lld]",
                         static_cast<long long>((w.startNanos - paintFrom_) / 1000),
                         static_cast<long long>(w.busyNanos / 1000));
    if (!made_.empty()) std::fprintf(drawLog_, "; made in the frame (us):%s", made_.c_str());
    std::fprintf(drawLog_, "\n");
    static const char* const kPaths[] = {"exact", "sampled", "fill"};
    for (size_t i = 0; i < draws_.size(); ++i) {
        const DrawRecord& d = draws_[i];
        if (drawNanos_[i] == 0) continue;
        std::fprintf(drawLog_, "  %-28s %-7s %4dx%-4d at %5d,%-5d mod %08x dst %d,%d %5lld us\n",
                     drawNames_[i].c_str(), kPaths[static_cast<int>(d.path)], d.bounds.x1 - d.bounds.x0,
                     d.bounds.y1 - d.bounds.y0, d.bounds.x0, d.bounds.y0, d.modulation, d.dst.x0, d.dst.y0,
                     static_cast<long long>(drawNanos_[i] / 1000));
    }
    std::fflush(drawLog_);
}

bool Compositor::OverItself(size_t i, const IRect& area) const {
    const DrawRecord& d = draws_[i];
    const uint32_t a = d.modulation >> 24;
    // A text new to the frame may still be drawn on another thread, and its picture is never opaque.
    if (pendingOf_[i] >= 0) return false;
    if (!images_[i]->opaque() || d.modulation != (a << 24 | a << 16 | a << 8 | a)) return false;
    const IRect mine = d.bounds.Intersect(area);
    for (size_t j = i; j-- > 0;) {
        const DrawRecord& e = draws_[j];
        if (images_[j] == images_[i] && e.path == DrawRecord::Path::Exact && e.dst == d.dst &&
            e.modulation == 0xFFFFFFFFu)
            return e.bounds.Intersect(mine) == mine;
        if (e.bounds.Overlaps(mine)) return false;
    }
    return false;
}

void Compositor::ListWorld(Scene& scene) {
    // Larger z behind; equal z in creation order (unique, so a plain sort is stable enough).
    items_.clear();
    CollectSprites(*scene.worldRoot());
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.z != b.z ? a.z > b.z : a.order < b.order; });
    Camera& cam = scene.camera();
    const float ppu = cam.PixelsPerUnit();
    const IRect full{0, 0, fb_.width, fb_.height};
    for (auto& it : items_) {
        const Vec2 size = it.s->BoundsSize();
        const float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
        if (w < 0.01f || h < 0.01f) continue;
        const Color c = it.s->color();
        if (c.a <= 0) continue;
        const PicEntry& pic = Prepared(it.s->picture());
        const Vec2 centre = cam.WorldToScreen(it.s->node()->WorldPosition().xy());
        List(it.s, pic.image, pic.generation, c, 1.f, centre.x - w * 0.5f, centre.y - h * 0.5f, w, h, full,
             it.s->picture()->name);
    }
}

void Compositor::ListUi(Scene& scene, Node& n, float alpha, const IRect& clip) {
    if (!n.activeSelf()) return;
    if (auto* g = n.GetComponent<UiGroup>()) alpha *= g->alpha();
    if (auto* b = n.GetComponent<UiButton>()) alpha *= b->VisualAlpha();
    if (alpha <= 0.002f) return;
    const float H = static_cast<float>(scene.screenHeight());
    const Rect r = n.CanvasRect();
    const float dx = r.x, dy = H - (r.y + r.height), dw = r.width, dh = r.height;

    for (auto& comp : n.components()) {
        if (auto* im = dynamic_cast<UiImage*>(comp.get())) {
            if (!im->picture()) continue;
            const PicEntry& pic = Prepared(im->picture());
            List(im, pic.image, pic.generation, im->color(), alpha, dx, dy, dw, dh, clip,
                 im->picture()->name);
        } else if (auto* txt = dynamic_cast<UiText*>(comp.get())) {
            if (txt->text().empty()) continue;
            const TextEntry& te = PreparedText(*txt);
            const SpanImage& img = *te.image;
            const int pending = te.drawnIn == frame_ ? static_cast<int>(te.pending) : -1;
            if (te.width <= 0 || te.height <= 0) continue;
            const float scale = n.WorldScale().y;
            const float w = te.width * scale, h = te.height * scale;
            float x = dx;
            if (txt->align() == TextAlign::Center)
                x = dx + (dw - w) * 0.5f;
            else if (txt->align() == TextAlign::Right)
                x = dx + dw - w;
            List(txt, img, te.generation, txt->color(), alpha, x, dy + (dh - h) * 0.5f, w, h, clip,
                 drawLog_ ? "text " + txt->text().substr(0, 20) : std::string(), pending, te.width,
                 te.height);
        }
    }

    IRect childClip = clip;
    if (n.GetComponent<UiScrollView>()) {
        const int x0 = static_cast<int>(std::floor(dx)), y0 = static_cast<int>(std::floor(dy));
        childClip = {std::max(clip.x0, x0), std::max(clip.y0, y0),
                     std::min(clip.x1, x0 + static_cast<int>(std::ceil(dw))),
                     std::min(clip.y1, y0 + static_cast<int>(std::ceil(dh)))};
    }
    for (auto& c : n.children()) ListUi(scene, *c, alpha, childClip);
}

void Compositor::List(const void* id, const SpanImage& img, uint64_t content, Color tint, float alpha,
                      float x, float y, float w, float h, const IRect& clip, const std::string& name,
                      int pending, int pendingWidth, int pendingHeight) {
    // A text still to be drawn has only its size yet: no sure opaque box, no single colour.
    const bool drawn = pending < 0;
    const int iw = drawn ? img.width() : pendingWidth, ih = drawn ? img.height() : pendingHeight;
    if (iw <= 0 || ih <= 0 || !(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    if (std::fabs(x) > 1e6f || std::fabs(y) > 1e6f || w > 1e6f || h > 1e6f) return;  // far off screen
    Mod m;
    m.a = ToByte(tint.a * alpha);
    if (m.a == 0) return;
    m.r = Div255(ToByte(tint.r) * m.a);
    m.g = Div255(ToByte(tint.g) * m.a);
    m.b = Div255(ToByte(tint.b) * m.a);

    const bool exact = std::fabs(w - iw) < kExactSlack && std::fabs(h - ih) < kExactSlack;
    const int x0 = RoundPx(exact ? x + (w - iw) * 0.5f : x);
    const int y0 = RoundPx(exact ? y + (h - ih) * 0.5f : y);
    DrawRecord d;
    d.dst = exact ? IRect{x0, y0, x0 + iw, y0 + ih} : IRect{x0, y0, RoundPx(x + w), RoundPx(y + h)};
    if (d.dst.Empty()) return;
    d.id = id;
    d.content = content;
    d.modulation = m.a << 24 | m.r << 16 | m.g << 8 | m.b;
    d.clip = clip;
    d.bounds = d.dst.Intersect(clip);
    if (d.bounds.Empty()) return;
    if (sampledOnly_) {
        d.path = DrawRecord::Path::Sampled;
    } else if (exact) {
        d.path = DrawRecord::Path::Exact;
    } else if (drawn && iw == 1 && ih == 1) {  // a tinted shade: one colour
        const uint32_t p = img.Row(0)[0];
        d.path = DrawRecord::Path::Fill;
        d.fill = m.Identity() ? p : Modulate(p, {m.r, m.g, m.b, m.a});
        if ((d.fill >> 24) == 0) return;
    } else {
        d.path = DrawRecord::Path::Sampled;
    }
    // Where the draw leaves opaque pixels whatever was there: a draw of full alpha over the opaque part
    // of its picture (any tint keeps the alpha), or a scaled draw of an opaque picture.
    IRect cover;
    if (m.a == 255 && drawn) {
        if (d.path == DrawRecord::Path::Fill)
            cover = (d.fill >> 24) == 255 ? d.bounds : IRect{};
        else if (d.path == DrawRecord::Path::Exact)
            cover =
                IRect{x0 + img.coreX0(), y0 + img.coreY0(), x0 + img.coreX1(), y0 + img.coreY1()}.Intersect(
                    d.bounds);
        else if (img.opaque())
            cover = d.bounds;
    }
    // A draw as large as a frame painted beside that looks other than last frame (a shade appearing or
    // changing its alpha, a screen fading) makes this frame one: the helpers wake now, while the rest is
    // listed, not when its bands are ready (a sleeping thread takes 50-200 us to wake).
    if (pool_ && !wokenAhead_ && static_cast<uint64_t>(d.bounds.Area()) >= parallelPixels_) {
        const auto same = std::find_if(previous_.begin(), previous_.end(),
                                       [&](const DrawRecord& p) { return p.id == d.id && p.SameLook(d); });
        if (same == previous_.end()) {
            pool_->Wake();
            wokenAhead_ = true;
        }
    }
    draws_.push_back(d);
    covers_.push_back(cover);
    images_.push_back(&img);
    pendingOf_.push_back(pending);
    if (drawLog_) drawNames_.push_back(name);
}

void Compositor::DrawExact(const SpanImage& img, Mod m, int dx, int dy, const IRect& clip, BandWork& w) {
    const int y0 = std::max(dy, clip.y0), y1 = std::min(dy + img.height(), clip.y1);
    const bool identity = m.Identity(), uniform = m.Uniform();
    const uint32_t mod = m.a << 24 | m.r << 16 | m.g << 8 | m.b;
    for (int y = y0; y < y1; ++y) {
        const int sy = y - dy;
        uint32_t* dst = fb_.pixels + static_cast<size_t>(y) * fb_.stride;
        // Indexed by destination x; a packed row is unpacked only if a run blends it (an opaque copy
        // unpacks straight into the frame).
        const uint32_t* src = nullptr;
        for (const SpanImage::Run* r = img.RunsBegin(sy); r != img.RunsEnd(sy); ++r) {
            const int a0 = std::max(dx + r->x0, clip.x0), a1 = std::min(dx + r->x1, clip.x1);
            if (a0 >= a1) continue;
            if (identity && r->kind == SpanImage::Kind::Opaque) {
                img.CopyRow(sy, a0 - dx, a1 - a0, dst + a0);
                continue;
            }
            if (!src) src = RowOf(img, sy, clip.x0 - dx, clip.x1 - dx, w.unpacked) - dx;
            if (identity) {
                px::OverRun(dst + a0, src + a0, a1 - a0, 255);
            } else if (uniform && r->kind == SpanImage::Kind::Opaque) {
                px::FadeRun(dst + a0, src + a0, a1 - a0, m.a);
            } else if (uniform) {
                px::OverRun(dst + a0, src + a0, a1 - a0, m.a);
            } else {
                px::OverRunTinted(dst + a0, src + a0, a1 - a0, mod);
            }
        }
    }
}

void Compositor::DrawSampled(const SpanImage& img, Mod m, const IRect& d, const IRect& clip, BandWork& w) {
    const IRect v{std::max(d.x0, clip.x0), std::max(d.y0, clip.y0), std::min(d.x1, clip.x1),
                  std::min(d.y1, clip.y1)};
    if (v.Empty()) return;
    // Nearest pixel: destination pixel centres mapped back into the picture.
    const int64_t dw = d.x1 - d.x0, dh = d.y1 - d.y0, sw = img.width(), sh = img.height();
    std::vector<int>& columnMap = w.columnMap;
    std::vector<uint32_t>& sampledRow = w.sampledRow;
    columnMap.resize(v.x1 - v.x0);
    for (int x = v.x0; x < v.x1; ++x)
        columnMap[x - v.x0] = static_cast<int>(((2 * int64_t(x - d.x0) + 1) * sw) / (2 * dw));
    // Each source row is gathered (and tinted) once for the destination rows that show it, then blended
    // as a run; a uniform fade is left to the run blender, which scales by it with the same rounding.
    const bool identity = m.Identity(), uniform = m.Uniform();
    const ModF mf{m.r, m.g, m.b, m.a};
    const int n = v.x1 - v.x0;
    const uint32_t f = !identity && uniform ? m.a : 255;
    if (sw == 1) {  // a column stretched across (a bar, a shade): each row is one colour
        int sampled = -1;
        uint32_t colour = 0;
        for (int y = v.y0; y < v.y1; ++y) {
            const int sy = static_cast<int>(((2 * int64_t(y - d.y0) + 1) * sh) / (2 * dh));
            if (sy != sampled) {
                colour = RowOf(img, sy, 0, 1, w.unpacked)[0];
                if (!identity && !uniform) colour = Modulate(colour, mf);
                if (f != 255) colour = px::Scale(colour, f);
                sampled = sy;
            }
            if ((colour >> 24) == 255)
                std::fill_n(fb_.pixels + static_cast<size_t>(y) * fb_.stride + v.x0, n, colour);
            else if (colour != 0)
                px::OverFill(fb_.pixels + static_cast<size_t>(y) * fb_.stride + v.x0, n, colour);
        }
        return;
    }
    sampledRow.resize(n);
    int gathered = -1;
    // A tint is applied as the row is blended, by the run blender (a scaled text: each of its rows is
    // gathered for one row of the frame), but for an opaque picture of full alpha, whose gathered row is
    // copied as it is.
    const bool tintGathered = !identity && !uniform && img.opaque() && m.a == 255;
    const bool tintBlended = !identity && !uniform && !tintGathered;
    for (int y = v.y0; y < v.y1; ++y) {
        const int sy = static_cast<int>(((2 * int64_t(y - d.y0) + 1) * sh) / (2 * dh));
        if (sy != gathered) {
            const uint32_t* src = RowOf(img, sy, columnMap.front(), columnMap.back() + 1, w.unpacked);
            for (int i = 0; i < n; ++i) sampledRow[i] = src[columnMap[i]];
            if (tintGathered)
                for (int i = 0; i < n; ++i) sampledRow[i] = Modulate(sampledRow[i], mf);
            gathered = sy;
        }
        uint32_t* row = fb_.pixels + static_cast<size_t>(y) * fb_.stride + v.x0;
        if (img.opaque() && m.a == 255)  // the gathered row is opaque as it is
            std::memcpy(row, sampledRow.data(), static_cast<size_t>(n) * 4);
        else if (tintBlended)
            px::OverRunTinted(row, sampledRow.data(), n, m.a << 24 | m.r << 16 | m.g << 8 | m.b);
        else if (img.opaque() && f != 255)
            px::FadeRun(row, sampledRow.data(), n, f);
        else
            px::OverRun(row, sampledRow.data(), n, f);
    }
}

void Compositor::Fill(uint32_t p, const IRect& d, const IRect& clip) {
    const IRect v{std::max(d.x0, clip.x0), std::max(d.y0, clip.y0), std::min(d.x1, clip.x1),
                  std::min(d.y1, clip.y1)};
    if (v.Empty() || (p >> 24) == 0) return;
    for (int y = v.y0; y < v.y1; ++y) {
        uint32_t* row = fb_.pixels + static_cast<size_t>(y) * fb_.stride;
        if ((p >> 24) == 255) {
            std::fill(row + v.x0, row + v.x1, p);
        } else {
            px::OverFill(row + v.x0, v.x1 - v.x0, p);
        }
    }
}

}  // namespace plat
