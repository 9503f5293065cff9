#include "platform/render/Damage.h"

#include <algorithm>

namespace plat {
namespace {
// Beyond this many rectangles each recomposed and presented apart cost more than one larger one.
constexpr size_t kMaxRects = 12;
// Damage covering this share of the screen is recomposed as the whole screen.
constexpr double kWholeScreenShare = 0.7;
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DamageFinder::Diff(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                        std::vector<PixelRect>& out) {
    index_.clear();
    for (int i = 0; i < static_cast<int>(before.size()); ++i) index_.emplace(before[i].id, i);
    matched_.assign(before.size(), 0);
    // Draws kept as they were, in painting order: positions in `before` and `after`.
    order_.clear();
    std::vector<int>& at = parent_;  // reused below for the chain; first the matching after-index
    at.clear();
    for (int i = 0; i < static_cast<int>(after.size()); ++i) {
        const DrawRecord& now = after[i];
        auto it = index_.find(now.id);
        if (it == index_.end() || matched_[it->second]) {
            out.push_back(now.bounds);
            continue;
        }
        const DrawRecord& was = before[it->second];
        matched_[it->second] = 1;
        if (!was.SameLook(now)) {
            out.push_back(was.bounds);
            out.push_back(now.bounds);
            continue;
        }
        order_.push_back(it->second);
        at.push_back(i);
    }
    for (size_t j = 0; j < before.size(); ++j)
        if (!matched_[j]) out.push_back(before[j].bounds);

    // The longest run of kept draws still in their old relative order paints as before; any other kept
    // draw changed order against one of them, so its rectangle is damaged (only where they overlap could
    // the pixels differ, but the whole rectangle is simpler and still small).
    const int n = static_cast<int>(order_.size());
    std::vector<int> chain(n, -1);
    tails_.clear();
    tailAt_.clear();
    for (int k = 0; k < n; ++k) {
        const int v = order_[k];
        const size_t pos = std::lower_bound(tails_.begin(), tails_.end(), v) - tails_.begin();
        if (pos > 0) chain[k] = tailAt_[pos - 1];
        if (pos == tails_.size()) {
            tails_.push_back(v);
            tailAt_.push_back(k);
        } else {
            tails_[pos] = v;
            tailAt_[pos] = k;
        }
    }
    keep_.assign(n, 0);
    for (int k = tailAt_.empty() ? -1 : tailAt_.back(); k >= 0; k = chain[k]) keep_[k] = 1;
    for (int k = 0; k < n; ++k)
        if (!keep_[k]) out.push_back(after[at[k]].bounds);
}

void MergeDamage(std::vector<PixelRect>& rects, const PixelRect& screen) {
    size_t n = 0;
    for (const PixelRect& r : rects) {
        const PixelRect c = r.Intersect(screen);
        if (!c.Empty()) rects[n++] = c;
    }
    rects.resize(n);
    int64_t total = 0;
    for (const PixelRect& r : rects) total += r.Area();
    const auto whole = static_cast<int64_t>(kWholeScreenShare * static_cast<double>(screen.Area()));
    if (total >= whole) {
        rects.assign(1, screen);
        return;
    }
    // Merge any two whose union is no larger than the two apart (they overlap or touch a lot).
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size();) {
            const PixelRect u = rects[i].Union(rects[j]);
            if (u.Area() <= rects[i].Area() + rects[j].Area()) {
                rects[i] = u;
                rects[j] = rects.back();
                rects.pop_back();
                j = i + 1;  // the grown one may now take others
            } else {
                ++j;
            }
        }
    }
    // Too many: keep merging the pair that grows least.
    while (rects.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t growth = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = rects[bi].Union(rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
    total = 0;
    for (const PixelRect& r : rects) total += r.Area();
    if (total >= whole) rects.assign(1, screen);
}

}  // namespace plat
