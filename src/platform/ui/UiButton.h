#pragma once
// A UI button: a click is a touch that went down and came up inside it while it was interactable.
// It dims while not interactable and shrinks a little while held.
#include <functional>

#include "platform/ui/UiElement.h"

namespace plat {

class UiButton : public UiElement {
  public:
    std::function<void()> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) {
        if (on == interactable_) return;
        interactable_ = on;
        Changed();
    }
    float VisualAlpha() const { return interactable_ ? 1.f : 0.4f; }

    bool HandlesTouches() const override { return true; }
    void OnPointerDown(Vec2) override {
        if (held_ || !node()) return;
        held_ = true;
        restScale_ = node()->localScale();
        if (interactable_) node()->SetLocalScale(restScale_ * kHeldScale);
    }
    void OnPointerUp(Vec2, bool inside) override {
        if (!held_) return;
        held_ = false;
        if (node()) node()->SetLocalScale(restScale_);
        if (inside && interactable_ && onClick) onClick();
    }

  private:
    static constexpr float kHeldScale = 0.93f;
    bool interactable_ = true;
    bool held_ = false;
    Vec2 restScale_{1, 1};
};

}  // namespace plat
