#include "platform/Scene.h"

#include <algorithm>

namespace plat {

Scene::Scene(int screenWidth, int screenHeight)
    : width_(screenWidth), height_(screenHeight), camera_(screenWidth, screenHeight) {
    world_ = std::make_unique<Node>(this, "World", false);
    ui_ = std::make_unique<Node>(this, "Canvas", true);
}

Scene::~Scene() = default;

void Scene::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
    camera_ = Camera(width, height);
    Touch();
}

Node* Scene::CreateNode(const std::string& name, Node* parent) {
    return (parent ? parent : world_.get())->CreateChild(name);
}

Node* Scene::CreateUiNode(const std::string& name, Node* parent) {
    return (parent ? parent : ui_.get())->CreateChild(name);
}

namespace {

void AllOrders(const Node& n, std::vector<uint64_t>& out) {
    out.push_back(n.creationOrder());
    for (auto& ch : n.children()) AllOrders(*ch, out);
}
}  // namespace

// Collects the components to run first, so hooks that add nodes or components cannot break the walk.
// A subtree where nothing needs a Start or an Update (most of the screens and the map, once started) is
// marked and passed by until something is added to it or switched on in it.
void Scene::Collect(Node& n, std::vector<Hook>& out) {
    if (!n.active_ || n.walkQuiet_) return;
    const size_t before = out.size();
    for (auto& c : n.components_)
        if (c->updatesEachFrame() || !c->started()) out.push_back({c.get(), n.creationOrder()});
    for (auto& ch : n.children_) Collect(*ch, out);
    n.walkQuiet_ = out.size() == before;
}

void Scene::UpdateComponents() {
    std::vector<Hook> list;
    list.swap(hooks_);  // a hook running a nested walk gets a list of its own
    // The tree is walked again only after a change of what it holds: most frames only move things.
    uint64_t at = hooksAt_;
    if (list.empty() || at != structure_) {
        list.clear();
        at = structure_;
        Collect(*world_, list);
        Collect(*ui_, list);
    }
    const uint64_t destroyedAt = destroyed_, deactivatedAt = deactivated_;
    liveOrdersAt_ = ~0ull;
    StartListed(list, destroyedAt);
    // Every node collected was active; only a switch-off (or a move) since can have changed that.
    for (const Hook& h : list) {
        if (!Alive(h, destroyedAt)) continue;
        if (!h.component->updates_) continue;
        if (deactivated_ != deactivatedAt && !h.component->node()->activeInHierarchy()) continue;
        h.component->Update();
    }
    hooks_.swap(list);
    hooksAt_ = at;
}

// Components go only with their node: while no node has gone since the walk began, all are there.
bool Scene::Alive(const Hook& h, uint64_t destroyedAt) {
    if (destroyed_ == destroyedAt) return true;
    if (liveOrdersAt_ != destroyed_) {  // some node went: which are still there
        liveOrders_.clear();
        AllOrders(*world_, liveOrders_);
        AllOrders(*ui_, liveOrders_);
        std::sort(liveOrders_.begin(), liveOrders_.end());
        liveOrdersAt_ = destroyed_;
    }
    return std::binary_search(liveOrders_.begin(), liveOrders_.end(), h.nodeOrder);
}

void Scene::StartListed(const std::vector<Hook>& list, uint64_t destroyedAt) {
    for (const Hook& h : list) {
        if (!Alive(h, destroyedAt)) continue;
        if (!h.component->started_) {
            h.component->started_ = true;
            h.component->Start();
        }
    }
}

void Scene::StartComponents() {
    // Nodes made by a Start are not in the list: as in the walk, they start on the next one.
    std::vector<Hook> list;
    Collect(*world_, list);
    Collect(*ui_, list);
    liveOrdersAt_ = ~0ull;
    StartListed(list, destroyed_);
    // What the next walk would collect, collected here: after the start-ups of a whole scene that is a
    // walk of every node.
    hooks_.clear();
    Collect(*world_, hooks_);
    Collect(*ui_, hooks_);
    hooksAt_ = structure_;
}

void Scene::ClearForLoad() {
    for (Node* root : {world_.get(), ui_.get()}) {
        auto& kids = root->children_;
        std::vector<std::unique_ptr<Node>> kept;
        for (auto& k : kids)
            if (k->keptOnLoad()) kept.push_back(std::move(k));
        kids = std::move(kept);
    }
    Touch();
}

void Scene::VisitActive(const std::function<void(Node&)>& fn) {
    std::function<void(Node&)> walk = [&](Node& n) {
        if (!n.activeSelf()) return;
        fn(n);
        for (auto& c : n.children()) walk(*c);
    };
    walk(*world_);
    walk(*ui_);
}

}  // namespace plat
