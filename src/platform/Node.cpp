/*
 * Keeps a tree in which each parent owns its children, and works out placement, activity and alpha
 * on demand by climbing the parent chain, so a moved ancestor needs no update pass below it.
 * Setters return early on an unchanged value; otherwise they store it and Touch the scene, and
 * changes to the tree or to activity also send NoteStructure or NoteDeactivated. Whatever may
 * bring the component walk new work clears walkQuiet_ up to the root.
 */
#include "platform/Node.h"

#include <algorithm>
#include <atomic>

#include "platform/Scene.h"
#include "platform/ui/UiGroup.h"

namespace plat {

Node::Node(Scene* scene, std::string name, bool ui)
    : scene_(scene), name_(std::move(name)), ui_(ui), order_(scene ? scene->NextOrder() : 0) {}

Node::~Node() {
    if (scene_) scene_->NoteDestroyed();
}

void Node::NoteWalkable() {
    for (Node* n = this; n; n = n->parent_) n->walkQuiet_ = false;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

Node* Node::CreateChild(const std::string& name) {
    auto child = std::make_unique<Node>(scene_, name, ui_);
    child->parent_ = this;
    Node* raw = child.get();
    children_.push_back(std::move(child));
    NoteWalkable();
    if (scene_) {
        scene_->NoteStructure();
        scene_->Touch();
    }
    return raw;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (!parent_ || !scene_) return;  // roots stay roots
    if (!newParent) newParent = ui_ ? scene_->uiRoot() : scene_->worldRoot();
    if (newParent == parent_) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // refuse to make a cycle
    // Read before the move, since the result depends on the old parent's position and scale.
    const Vec3 world = WorldPosition();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // Ownership leaves the vector before the erase; erasing a slot that still held the pointer
    // would destroy this node while it runs.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    newParent->NoteWalkable();
    // Runs once parent_ is the new one, as the local position is solved against it. Local scale is
    // kept, so the world scale may change.
    if (keepWorld && !ui_) SetWorldPosition(world);
    scene_->NoteDeactivated();  // it may have moved under a switched-off node
    scene_->NoteStructure();    // or from under one
    scene_->Touch();
}

Node* Node::Find(const std::string& path) {
    Node* cur = this;
    size_t start = 0;
    // The <= lets a trailing slash count as one more, empty name: for "a/" start reaches 2, the
    // size, and a child with an empty name is looked up.
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cur;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (on && parent_) parent_->NoteWalkable();
    if (scene_) {
        if (on)
            scene_->NoteStructure();
        else
            scene_->NoteDeactivated();
        scene_->Touch();
    }
}

void Node::SetLocalPosition(Vec3 p) {
    if (localPos_ == p) return;
    localPos_ = p;
    if (scene_) scene_->Touch();
}

void Node::SetLocalScale(Vec2 s) {
    if (localScale_ == s) return;
    localScale_ = s;
    if (scene_) scene_->Touch();
}

Vec2 Node::WorldScale() const {
    Vec2 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

Vec3 Node::WorldPosition() const {
    if (!parent_) return localPos_;
    const Vec3 pw = parent_->WorldPosition();
    const Vec2 ps = parent_->WorldScale();
    // Offsets are scaled by the parent's world scale, z is not: parent x 10, scale 2 and local x 3
    // give 16.
    return {pw.x + localPos_.x * ps.x, pw.y + localPos_.y * ps.y, pw.z + localPos_.z};
}

void Node::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    const Vec3 pw = parent_->WorldPosition();
    const Vec2 ps = parent_->WorldScale();
    // Inverse of WorldPosition: (16 - 10) / 2 gives 3 back. Under a zero scale no local value
    // could change the result, so 0 is stored instead of dividing.
    SetLocalPosition(
        {ps.x != 0 ? (p.x - pw.x) / ps.x : 0.f, ps.y != 0 ? (p.y - pw.y) / ps.y : 0.f, p.z - pw.z});
}

void Node::SetAnchoredPosition(Vec2 p) {
    if (rect_.anchoredPosition == p) return;
    rect_.anchoredPosition = p;
    if (scene_) scene_->Touch();
}

void Node::SetSize(Vec2 s) {
    if (rect_.size == s) return;
    rect_.size = s;
    if (scene_) scene_->Touch();
}

Rect Node::CanvasRect() const {
    Vec2 scale;
    return CanvasRectAndScale(scale);
}

// The parent's rectangle comes with the parent's world scale, worked out once: the compositor asks every
// shown node for its rectangle each frame, and asking the parent for its scale again doubled the climbs.
Rect Node::CanvasRectAndScale(Vec2& scale) const {
    scale = WorldScale();
    if (!parent_) {
        const float w = scene_ ? static_cast<float>(scene_->screenWidth()) : rect_.size.x;
        const float h = scene_ ? static_cast<float>(scene_->screenHeight()) : rect_.size.y;
        return {localPos_.x, localPos_.y, w, h};
    }
    Vec2 ps;
    const Rect pr = parent_->CanvasRectAndScale(ps);
    // The offset uses the parent's scale, the size this node's own: with a parent 540 wide at x 0,
    // anchor 0.5, offset 100, size 200 and scales of 1, the centre is 370 and the left edge 270.
    const float cx = pr.x + rect_.anchor.x * pr.width + (rect_.anchoredPosition.x + localPos_.x) * ps.x;
    const float cy = pr.y + rect_.anchor.y * pr.height + (rect_.anchoredPosition.y + localPos_.y) * ps.y;
    const float w = rect_.size.x * scale.x, h = rect_.size.y * scale.y;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

float Node::EffectiveAlpha() const {
    float a = 1.f;
    for (const Node* n = this; n; n = n->parent_)
        if (auto* g = n->GetComponent<UiGroup>()) a *= g->alpha();
    return a;
}

bool Node::TouchesAllowed() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* g = n->GetComponent<UiGroup>(); g && !g->blocksTouches()) return false;
    return true;
}

int Node::NextComponentKindBit() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Node::Attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // The new component may be of a kind already recorded as missing, and GetComponent would go on
    // returning null for it.
    absent_ = 0;
    NoteWalkable();
    if (scene_) {
        scene_->NoteStructure();
        scene_->Touch();
    }
    // Last, so that node_ is set and GetComponent finds the component by the time Awake runs.
    raw->Awake();
}

}  // namespace plat
