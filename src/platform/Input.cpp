#include "platform/Input.h"

#include <cmath>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TouchArea.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiScrollView.h"

namespace plat {
namespace {
constexpr float kScrollSlopPx = 12.f;  // a held button hands a sideways drag to its scroll view

Vec2 ToCanvas(const Scene& s, Vec2 px) {
    return {px.x, static_cast<float>(s.screenHeight()) - px.y};
}

void CollectUi(Node& n, std::vector<std::pair<Node*, UiElement*>>& out) {
    if (!n.activeSelf()) return;
    // Nothing under a group that takes no touches can take one (a hidden screen): not even looked at.
    if (auto* g = n.GetComponent<UiGroup>(); g && !g->blocksTouches()) return;
    for (auto& c : n.components())
        if (auto* e = dynamic_cast<UiElement*>(c.get())) out.emplace_back(&n, e);
    for (auto& ch : n.children()) CollectUi(*ch, out);
}

void CollectAreas(Node& n, std::vector<TouchArea*>& out) {
    if (!n.activeSelf()) return;
    if (auto* a = n.GetComponent<TouchArea>()) out.push_back(a);
    for (auto& ch : n.children()) CollectAreas(*ch, out);
}

bool Reacts(UiElement* e) {
    return e->HandlesTouches();
}

UiElement* ReactingElement(Node& n) {
    for (auto& c : n.components())
        if (auto* e = dynamic_cast<UiElement*>(c.get()); e && Reacts(e)) return e;
    return nullptr;
}

UiScrollView* ScrollAncestor(Node* n) {
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (auto* s = p->GetComponent<UiScrollView>()) return s;
    return nullptr;
}
}  // namespace

Input& Input::Get() {
    static Input instance;
    return instance;
}

void Input::Reset() {
    queue_.clear();
    pendingKeys_.clear();
    keys_.clear();
    held_ = pendingRelease_ = false;
    area_ = nullptr;
    element_ = nullptr;
}

Node* Input::HitTest(Scene& scene, Vec2 px, TouchArea** areaOut, UiElement** elementOut) {
    if (areaOut) *areaOut = nullptr;
    if (elementOut) *elementOut = nullptr;
    const Vec2 c = ToCanvas(scene, px);
    std::vector<std::pair<Node*, UiElement*>> ui;
    CollectUi(*scene.uiRoot(), ui);
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        auto [node, el] = *it;
        if (!el->raycastTarget() || !node->TouchesAllowed()) continue;
        if (!node->CanvasRect().Contains(c)) continue;
        // A picture or text inside a button (its icon, its label) hands the touch to that button.
        UiElement* target = el;
        if (!Reacts(el))
            for (Node* p = node->parent(); p; p = p->parent())
                if (UiElement* owner = ReactingElement(*p)) {
                    target = owner;
                    break;
                }
        if (elementOut) *elementOut = target;
        return target->node();
    }
    const Vec2 w = scene.camera().ScreenToWorld(px);
    std::vector<TouchArea*> areas;
    CollectAreas(*scene.worldRoot(), areas);
    TouchArea* best = nullptr;
    float bestZ = 0;
    for (TouchArea* a : areas) {
        if (!a->enabled()) continue;
        Node* n = a->node();
        const Vec3 p = n->WorldPosition();
        const Vec2 s = n->WorldScale();
        const float hw = std::fabs(a->size().x * s.x) * 0.5f, hh = std::fabs(a->size().y * s.y) * 0.5f;
        if (w.x < p.x - hw || w.x > p.x + hw || w.y < p.y - hh || w.y > p.y + hh) continue;
        // Smaller z is in front; among equals the later-made node is drawn on top.
        if (!best || p.z < bestZ || (p.z == bestZ && n->creationOrder() > best->node()->creationOrder())) {
            best = a;
            bestZ = p.z;
        }
    }
    if (areaOut) *areaOut = best;
    return best ? best->node() : nullptr;
}

void Input::Press(Scene& scene, Vec2 px) {
    held_ = true;
    pos_ = pressPos_ = px;
    Node* n = HitTest(scene, px, &area_, &element_);
    targetLife_ = n ? n->lifeToken() : std::weak_ptr<int>{};
    if (element_)
        element_->OnPointerDown(ToCanvas(scene, px));
    else if (area_ && area_->onPress)
        area_->onPress(px);
}

void Input::Release(Scene& scene, Vec2 px) {
    held_ = false;
    pendingRelease_ = false;
    UiElement* el = element_;
    TouchArea* area = area_;
    element_ = nullptr;
    area_ = nullptr;
    if (targetLife_.expired()) return;
    if (el) {
        // A release is a click only where a press would still be taken: not on a screen that gave up its
        // touches meanwhile (it started to leave), which would start a second change of screen.
        const bool inside =
            el->node()->TouchesAllowed() && el->node()->CanvasRect().Contains(ToCanvas(scene, px));
        el->OnPointerUp(ToCanvas(scene, px), inside);
    } else if (area && area->onRelease) {
        area->onRelease(px);
    }
}

void Input::Dispatch(Scene& scene) {
    keys_ = std::move(pendingKeys_);
    pendingKeys_.clear();

    if (pendingRelease_) {  // a release that arrived on the frame of its press gets a frame of its own
        Release(scene, pos_);
        return;
    }
    bool pressed = false, released = false;
    while (!queue_.empty() && !released) {
        FingerEvent e = queue_.front();
        queue_.pop_front();
        switch (e.type) {
            case FingerEvent::Down:
                if (held_) break;
                if (pressed) {  // second press in one frame: keep it for the next frame
                    queue_.push_front(e);
                    released = true;
                    break;
                }
                Press(scene, e.px);
                pressed = true;
                break;
            case FingerEvent::Move:
                if (held_) pos_ = e.px;
                break;
            case FingerEvent::Up:
                if (!held_) break;
                pos_ = e.px;
                if (pressed)
                    pendingRelease_ = true;
                else
                    Release(scene, e.px);
                released = true;
                break;
        }
    }
    if (!held_ || pressed || released || targetLife_.expired()) return;

    // A held button inside a scroll view gives a sideways drag to the scroll view.
    if (auto* button = dynamic_cast<UiButton*>(element_)) {
        if (std::fabs(pos_.x - pressPos_.x) > kScrollSlopPx) {
            if (auto* scroll = ScrollAncestor(button->node())) {
                button->OnPointerUp(ToCanvas(scene, pos_), false);
                element_ = scroll;
                targetLife_ = scroll->node()->lifeToken();
                scroll->OnPointerDown(ToCanvas(scene, pressPos_));
            }
        }
    }
    if (element_)
        element_->OnPointerDrag(ToCanvas(scene, pos_));
    else if (area_ && area_->onDrag)
        area_->onDrag(pos_);
}

}  // namespace plat
