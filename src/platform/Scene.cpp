#include "platform/Scene.h"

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
// Collects the components to run first, so hooks that add nodes or components cannot break the walk;
// the life tokens skip anything destroyed meanwhile.
void Collect(Node& n, std::vector<std::pair<std::weak_ptr<int>, Component*>>& out) {
    if (!n.activeSelf()) return;
    for (auto& c : n.components()) out.emplace_back(n.lifeToken(), c.get());
    for (auto& ch : n.children()) Collect(*ch, out);
}
}  // namespace

void Scene::UpdateComponents() {
    std::vector<std::pair<std::weak_ptr<int>, Component*>> list;
    Collect(*world_, list);
    Collect(*ui_, list);
    for (auto& [life, c] : list) {
        if (life.expired()) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    for (auto& [life, c] : list) {
        if (life.expired() || !c->node()->activeInHierarchy()) continue;
        c->Update();
    }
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
