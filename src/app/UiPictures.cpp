#include "app/UiPictures.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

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

void UnitSlices::Redraw(float u) {
    plat::Node* n = node();
    art::Slices pieces = draw_(u);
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
        if (!p) {
            p = n->scene()->CreateUiNode(name, n);
            p->rect().anchor = {0.5f, 0.5f};
            // A touch on a piece is one on the picture: it goes to the button the picture belongs to.
            p->AddComponent<plat::UiImage>();
        }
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
