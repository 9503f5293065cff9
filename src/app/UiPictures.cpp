#include "app/UiPictures.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Async.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/UiImage.h"

namespace app {
namespace {

struct Entry {
    const plat::Scene* scene;
    std::weak_ptr<plat::Picture> picture;
    std::shared_ptr<const DrawAtUnit> draw;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    size_t pruneAt = 64;
};

Registry& Pictures() {
    static Registry* r = new Registry;  // never destroyed: pictures may outlive static destruction
    return *r;
}

std::function<plat::Image()> Paint(std::shared_ptr<const DrawAtUnit> draw, float u) {
    return [draw = std::move(draw), u] { return (*draw)(u); };
}

plat::PictureRef Register(plat::Scene& scene, std::string name, float u, DrawAtUnit draw, bool lazy) {
    auto shared = std::make_shared<const DrawAtUnit>(std::move(draw));
    auto p = std::make_shared<plat::Picture>();
    p->name = std::move(name);
    if (lazy)
        p->paint = Paint(shared, u);
    else
        p->image = (*shared)(u);
    Registry& r = Pictures();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Pictures come and go with their screens: the list is swept of the gone ones as it doubles.
    if (r.entries.size() >= r.pruneAt) {
        std::erase_if(r.entries, [](const Entry& e) { return e.picture.expired(); });
        r.pruneAt = std::max<size_t>(64, r.entries.size() * 2);
    }
    r.entries.push_back({&scene, p, std::move(shared)});
    return p;
}

}  // namespace

int Px(float design, float u) {
    return std::max(1, static_cast<int>(design * u + 0.5f));
}

plat::PictureRef UnitPicture(plat::Scene& scene, std::string name, float u, DrawAtUnit draw) {
    return Register(scene, std::move(name), u, std::move(draw), false);
}

plat::PictureRef LazyUnitPicture(plat::Scene& scene, std::string name, float u, DrawAtUnit draw) {
    return Register(scene, std::move(name), u, std::move(draw), true);
}

void RedrawUnitPictures(const plat::Scene& scene, float u) {
    Registry& r = Pictures();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::erase_if(r.entries, [&](const Entry& e) {
        if (e.scene != &scene) return false;
        const std::shared_ptr<plat::Picture> p = e.picture.lock();
        if (!p) return true;
        // With a paint set the compositor takes the pixels again once they are drawn: it never reads
        // those let go here.
        p->paint = Paint(e.draw, u);
        p->image = plat::Image();
        return false;
    });
}

size_t LiveUnitPictures(const plat::Scene& scene) {
    Registry& r = Pictures();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<size_t>(std::count_if(r.entries.begin(), r.entries.end(), [&](const Entry& e) {
        return e.scene == &scene && !e.picture.expired();
    }));
}

// The pieces asked for beside, per scene; only the main thread comes here.
struct SlicesBeside {
    struct Job {
        UnitSlices* slices;
        uint64_t asked;
        SlicesAtUnit draw;
        float u;
    };
    struct Batch {
        std::vector<Job> jobs;
        std::future<std::vector<art::Slices>> drawn;
    };
    struct PerScene {
        const plat::Scene* scene;
        std::vector<Job> queued;
        std::vector<Batch> batches;
    };
    static std::vector<PerScene>& All() {
        static std::vector<PerScene>* all = new std::vector<PerScene>;
        return *all;
    }
    static PerScene* Find(const plat::Scene& scene) {
        for (PerScene& p : All())
            if (p.scene == &scene) return &p;
        return nullptr;
    }
    static void Forget(const UnitSlices* gone) {
        // A component that goes before its pixels come is dropped from every list; a batch already on
        // a worker only reads its own copy of the drawing.
        for (PerScene& p : All()) {
            std::erase_if(p.queued, [&](const Job& j) { return j.slices == gone; });
            for (Batch& b : p.batches)
                for (Job& j : b.jobs)
                    if (j.slices == gone) j.slices = nullptr;
        }
    }
    static void Start(PerScene& p) {
        if (p.queued.empty()) return;
        Batch b;
        b.jobs = std::move(p.queued);
        p.queued.clear();
        std::vector<std::pair<SlicesAtUnit, float>> work;
        for (const Job& j : b.jobs) work.emplace_back(j.draw, j.u);
        b.drawn = std::async(plat::kBeside, [work = std::move(work)] {
            std::vector<art::Slices> out;
            out.reserve(work.size());
            for (const auto& [draw, u] : work) out.push_back(draw(u));
            return out;
        });
        p.batches.push_back(std::move(b));
    }
    static void Place(PerScene& p) {
        Start(p);
        for (Batch& b : p.batches) {
            std::vector<art::Slices> drawn = b.drawn.get();
            for (size_t i = 0; i < b.jobs.size(); ++i) {
                const Job& j = b.jobs[i];
                if (j.slices && j.slices->asked_ == j.asked) j.slices->Place(std::move(drawn[i]));
            }
        }
        p.batches.clear();
    }
};

void DrawSlicesBeside(const plat::Scene& scene, bool on) {
    SlicesBeside::PerScene* p = SlicesBeside::Find(scene);
    if (on && plat::kHasThreads && !p) SlicesBeside::All().push_back({&scene, {}, {}});
    if (!on && p) {
        SlicesBeside::Place(*p);
        std::erase_if(SlicesBeside::All(),
                      [&](const SlicesBeside::PerScene& s) { return s.scene == &scene; });
    }
}

void StartSlicesBeside(const plat::Scene& scene) {
    if (SlicesBeside::PerScene* p = SlicesBeside::Find(scene)) SlicesBeside::Start(*p);
}

void PlaceSlicesBeside(const plat::Scene& scene) {
    if (SlicesBeside::PerScene* p = SlicesBeside::Find(scene)) SlicesBeside::Place(*p);
}

bool SlicesBesideDrawn(const plat::Scene& scene) {
    SlicesBeside::PerScene* p = SlicesBeside::Find(scene);
    if (!p) return true;
    SlicesBeside::Start(*p);
    return std::all_of(p->batches.begin(), p->batches.end(), [](const SlicesBeside::Batch& b) {
        return b.drawn.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

UnitSlices::~UnitSlices() {
    SlicesBeside::Forget(this);
}

void UnitSlices::Redraw(float u) {
    ++asked_;
    Place(draw_(u));
}

void UnitSlices::RedrawBeside(float u) {
    SlicesBeside::PerScene* p = node() ? SlicesBeside::Find(*node()->scene()) : nullptr;
    if (!p) return Redraw(u);
    MakePieces();
    p->queued.push_back({this, ++asked_, draw_, u});
}

namespace {
plat::Node* MakePiece(plat::Node* n, const char* name) {
    plat::Node* p = n->scene()->CreateUiNode(name, n);
    p->rect().anchor = {0.5f, 0.5f};
    // A touch on a piece is one on the picture: it goes to the button the picture belongs to.
    p->AddComponent<plat::UiImage>();
    return p;
}
}  // namespace

void UnitSlices::MakePieces() {
    for (const char* name : {"Left", "Middle", "Right"})
        if (!node()->Find(name)) MakePiece(node(), name);
}

void UnitSlices::Place(art::Slices pieces) {
    plat::Node* n = node();
    const float w = static_cast<float>(pieces.width), h = static_cast<float>(pieces.height);
    const float lw = static_cast<float>(pieces.left.width), rw = static_cast<float>(pieces.right.width);
    // Offsets from the node's centre in whole pixels of the picture, so that each piece lands where its
    // pixels lay in the whole picture drawn centred on the node.
    auto piece = [&](const char* name, const char* suffix, plat::Image& img, float x0, float x1) {
        plat::Node* p = n->Find(name);
        if (x1 <= x0 || img.Empty()) {
            if (p) p->GetComponent<plat::UiImage>()->SetPicture(nullptr);
            return;
        }
        if (!p) p = MakePiece(n, name);
        p->SetAnchoredPosition({(x0 + x1) * 0.5f - w * 0.5f, 0});
        p->SetSize({x1 - x0, h});
        // Each piece is the only holder of its picture: a new one replaces it, and the old pixels go.
        p->GetComponent<plat::UiImage>()->SetPicture(plat::MakePicture(name_ + suffix, std::move(img), 1, 1));
    };
    piece("Left", ".left", pieces.left, 0, lw);
    piece("Middle", ".middle", pieces.middle, lw, w - rw);
    piece("Right", ".right", pieces.right, w - rw, w);
}

}  // namespace app
