/*
 * Moves nodes, scales them and feeds values to callbacks over game time, and runs a callback when
 * each tween ends. The starting methods fill in a Tween and hand it to Add; Advance then steps the
 * list, writes the eased values, and runs completions only after the whole list has been stepped.
 * Cancelled and finished tweens leave empty slots that Advance sweeps, so indexes hold while
 * callbacks run. CancelAll does shorten the list, and therefore changes generation_, which Advance
 * and Finish compare after callbacks to know they must stop.
 */
#include "platform/Tweener.h"

#include <algorithm>

#include "platform/Node.h"

namespace plat {

// Maps progress to eased progress, clamping t to 0..1 first. The two halves of InOutQuad meet at
// 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float ApplyEase(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

Tweener& Tweener::Get() {
    static Tweener instance;
    return instance;
}

// The returned reference survives growth of the list, because the list holds pointers, but it ends
// with the tween. Use it at once for OnComplete or SetEase and keep the id for later.
Tween& Tweener::Add(std::unique_ptr<Tween> t) {
    t->id_ = nextId_++;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

bool Tweener::IsMove(const Tween& t) {
    return t.kind == Tween::Kind::Move3 || t.kind == Tween::Kind::Move2;
}

void Tweener::Complete(Tween& t) {
    // Moved out first: a callback may start a new move of the same node.
    auto handedOn = std::move(t.handedOn);
    auto onComplete = std::move(t.onComplete);
    if (handedOn) handedOn();
    if (onComplete) onComplete();
}

// Replaces the node's running move and collects its callbacks. If A is replaced by B and B by C, C
// carries A's completion followed by B's, and its own runs last. The node must not be null, as its
// position and life token are read here.
Tween& Tweener::Move(Node* node, Vec3 to, float seconds, Ease ease) {
    std::function<void()> handedOn;
    for (auto& old : tweens_) {
        if (!old || old->node != node || !IsMove(*old)) continue;
        auto before = std::move(old->handedOn);
        auto own = std::move(old->onComplete);
        if (before && own)
            handedOn = [before = std::move(before), own = std::move(own)] {
                before();
                own();
            };
        else
            handedOn = before ? std::move(before) : std::move(own);
        // Emptied, not erased: this may be running inside a callback of Advance, which still walks
        // the list by index.
        old.reset();
    }
    auto t = std::make_unique<Tween>();
    t->handedOn = std::move(handedOn);
    t->kind = Tween::Kind::Move3;
    t->node = node;
    // Lets later steps detect that the node has gone before they touch the raw pointer.
    t->life = node->lifeToken();
    t->from = node->WorldPosition();
    t->to = to;
    t->duration = seconds;
    t->ease = ease;
    return Add(std::move(t));
}

// Changing the kind afterwards is enough: Advance and Finish ignore the stored z of a Move2 and
// use the node's current one.
Tween& Tweener::Move(Node* node, Vec2 to, float seconds, Ease ease) {
    Tween& t = Move(node, Vec3{to, 0}, seconds, ease);
    t.kind = Tween::Kind::Move2;
    return t;
}

// Only x is stored; y is read from the node at each step, so changes made to it meanwhile are
// kept.
Tween& Tweener::ScaleX(Node* node, float to, float seconds, Ease ease) {
    auto t = std::make_unique<Tween>();
    t->kind = Tween::Kind::ScaleX;
    t->node = node;
    t->life = node->lifeToken();
    t->from = {node->localScale().x, 0, 0};
    t->to = {to, 0, 0};
    t->duration = seconds;
    t->ease = ease;
    return Add(std::move(t));
}

Tween& Tweener::Value(float from, float to, float seconds, std::function<void(float)> onUpdate, Ease ease) {
    auto t = std::make_unique<Tween>();
    t->kind = Tween::Kind::Value;
    t->from = {from, 0, 0};
    t->to = {to, 0, 0};
    t->duration = seconds;
    t->ease = ease;
    t->onUpdate = std::move(onUpdate);
    return Add(std::move(t));
}

// The call is stored as the tween's completion, so setting OnComplete on the result would replace
// it.
Tween& Tweener::DelayedCall(float seconds, std::function<void()> fn) {
    auto t = std::make_unique<Tween>();
    t->kind = Tween::Kind::Delay;
    t->duration = seconds;
    t->onComplete = std::move(fn);
    return Add(std::move(t));
}

void Tweener::CancelAll() {
    tweens_.clear();
    // Tells a running Advance or Finish that the list it was working on has been dropped.
    ++generation_;
}

void Tweener::Cancel(uint64_t id) {
    for (auto& t : tweens_)
        if (t && t->id_ == id) t.reset();
}

bool Tweener::Animating() const {
    for (auto& t : tweens_)
        if (t && t->kind != Tween::Kind::Delay) return true;
    return false;
}

void Tweener::CancelNode(const Node* node) {
    for (auto& t : tweens_)
        if (t && t->node == node) t.reset();
}

bool Tweener::Moving(const Node* node) const {
    for (auto& t : tweens_)
        if (t && t->node == node && IsMove(*t)) return true;
    return false;
}

void Tweener::Finish(const std::vector<const Node*>& nodes) {
    // Taken out of the list before any callback runs, so a completion can start a new move without
    // disturbing this walk.
    std::vector<std::unique_ptr<Tween>> done;  // in start order, like the list itself
    for (auto& t : tweens_)
        if (t && IsMove(*t) && std::find(nodes.begin(), nodes.end(), t->node) != nodes.end())
            done.push_back(std::move(t));
    for (auto& t : done) {
        if (t->life.expired()) continue;
        const Vec3 cur = t->node->WorldPosition();
        t->node->SetWorldPosition(t->kind == Tween::Kind::Move3 ? t->to : Vec3{t->to.x, t->to.y, cur.z});
    }
    const uint64_t gen = generation_;
    for (auto& t : done) {
        if (generation_ != gen) return;  // a completion cancelled everything
        // Checked again here, because an earlier completion may have destroyed this node.
        if (!t->life.expired()) Complete(*t);
    }
}

// Overdue tweens count as 0, which keeps them apart from the negative result for an empty list.
double Tweener::NextDeadline() const {
    double best = -1;
    for (auto& t : tweens_)
        if (t) {
            const double left = std::max(0.0, t->duration - t->elapsed);
            if (best < 0 || left < best) best = left;
        }
    return best;
}

void Tweener::Advance(double dt) {
    const uint64_t gen = generation_;
    // Tweens added by callbacks land at or beyond n, so this call does not step them.
    const size_t n = tweens_.size();
    std::vector<std::unique_ptr<Tween>> finished;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t) continue;
        const bool hasNode =
            t->kind == Tween::Kind::Move3 || t->kind == Tween::Kind::Move2 || t->kind == Tween::Kind::ScaleX;
        if (hasNode && t->life.expired()) {
            tweens_[i].reset();  // its node is gone: drop it quietly
            continue;
        }
        t->elapsed += dt;
        // A small tolerance so that durations that are whole frames end on that frame.
        const bool done = t->duration <= 0 || t->elapsed >= t->duration - 1e-7;
        // A finished tween uses exactly 1, so it ends on its target, and a zero duration is never
        // divided by. Halfway through a linear move from x = 2 to x = 6, f is 0.5 and x is 4.
        const float f = ApplyEase(t->ease, done ? 1.f : static_cast<float>(t->elapsed / t->duration));
        switch (t->kind) {
            case Tween::Kind::Move3:
                t->node->SetWorldPosition(t->from + (t->to - t->from) * f);
                break;
            case Tween::Kind::Move2: {
                const Vec3 cur = t->node->WorldPosition();
                t->node->SetWorldPosition(
                    {t->from.x + (t->to.x - t->from.x) * f, t->from.y + (t->to.y - t->from.y) * f, cur.z});
                break;
            }
            case Tween::Kind::ScaleX: {
                const Vec2 s = t->node->localScale();
                t->node->SetLocalScale({t->from.x + (t->to.x - t->from.x) * f, s.y});
                break;
            }
            case Tween::Kind::Value:
                if (t->onUpdate) t->onUpdate(t->from.x + (t->to.x - t->from.x) * f);
                // Must come before t or the list is touched again, since CancelAll has destroyed
                // both the tween and its slot.
                if (generation_ != gen) return;  // the step callback cancelled everything
                break;
            case Tween::Kind::Delay:
                break;
        }
        // Moved out so that its completion waits until every tween has been stepped; callbacks
        // then see all nodes at this frame's positions.
        if (done) finished.push_back(std::move(tweens_[i]));
    }
    // Swept before the completions run, so moves they start are added to a list without empty
    // slots.
    tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
    for (auto& t : finished) {
        if (generation_ != gen) return;  // a completion cancelled everything: later ones are dropped
        Complete(*t);
    }
}

}  // namespace plat
