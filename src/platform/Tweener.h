#pragma once
// Timed interpolation of node positions, horizontal scales and plain values, plus delayed calls, all
// in game time. A node has at most one move at a time: a new move takes over from the running one,
// from where the node is now, and the running one's completion is handed on to run when the new one
// ends, so a landing is never lost. Scale tweens of one node run side by side, applied in the order
// they started (the newest wins while they overlap). CancelAll drops every tween without its callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Types.h"

namespace plat {

class Node;

enum class Ease { Linear, InCubic, InOutQuad };
float ApplyEase(Ease e, float t);

class Tween {
  public:
    Tween& OnComplete(std::function<void()> fn) {
        onComplete = std::move(fn);
        return *this;
    }
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    uint64_t id() const { return id_; }

  private:
    friend class Tweener;
    enum class Kind { Move3, Move2, ScaleX, Value, Delay };
    Kind kind = Kind::Delay;
    uint64_t id_ = 0;
    Node* node = nullptr;
    std::weak_ptr<int> life;
    Vec3 from{}, to{};
    double duration = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    bool started = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> handedOn;  // the completion of the move this one took over
};

class Tweener {
  public:
    static Tweener& Get();

    Tween& Move(Node* node, Vec3 to, float seconds, Ease ease = Ease::Linear);
    Tween& Move(Node* node, Vec2 to, float seconds, Ease ease = Ease::Linear);  // keeps z
    Tween& ScaleX(Node* node, float to, float seconds, Ease ease = Ease::Linear);
    Tween& Value(float from, float to, float seconds, std::function<void(float)> onUpdate,
                 Ease ease = Ease::Linear);
    Tween& DelayedCall(float seconds, std::function<void()> fn);
    void CancelAll();
    void Cancel(uint64_t id);
    // Drops every tween that drives this node, without its callback; other tweens go on.
    void CancelNode(const Node* node);
    // The moves of these nodes end now: every node is put where its move was going, then the
    // completions run in the order the moves started (as if they had all ended in one frame).
    void Finish(const std::vector<const Node*>& nodes);
    void Finish(const Node* node) { Finish(std::vector<const Node*>{node}); }
    bool Moving(const Node* node) const;

    // Advances every tween by the game step; tweens started during this call begin next frame.
    void Advance(double gameSeconds);
    size_t Count() const { return tweens_.size(); }
    bool Busy() const { return !tweens_.empty(); }
    // Something is being animated (not only delayed calls waiting): the loop must run every frame.
    bool Animating() const;
    // Game seconds until the next tween ends (for the idle sleep); negative when none.
    double NextDeadline() const;

  private:
    Tween& Add(std::unique_ptr<Tween> t);
    static bool IsMove(const Tween& t);
    static void Complete(Tween& t);
    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t nextId_ = 1;
    uint64_t generation_ = 0;
};

}  // namespace plat
