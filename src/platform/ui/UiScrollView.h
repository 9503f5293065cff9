#pragma once
// A horizontal scroll view: its content child is wider than the view and slides under a clip; the
// scroll value 0..1 runs from the content's left edge to its right edge in view.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/UiElement.h"

namespace plat {

class UiScrollView : public UiElement {
  public:
    std::function<void(float)> onValueChanged;
    Node* content = nullptr;  // anchored at the view's left edge; its size.x is the content width

    float value() const { return value_; }
    void SetValue(float v, bool notify = true) {
        if (std::isnan(v)) v = 0;
        v = std::clamp(v, 0.f, 1.f);
        const bool changed = v != value_;
        value_ = v;
        Layout();
        if (changed && notify && onValueChanged) onValueChanged(v);
    }
    float Travel() const {
        if (!content || !node()) return 0;
        return std::max(0.f, content->rect().size.x - node()->rect().size.x);
    }
    void Start() override { Layout(); }
    bool HandlesTouches() const override { return true; }
    void OnPointerDown(Vec2 p) override { lastX_ = p.x; }
    void OnPointerDrag(Vec2 p) override {
        const float travel = Travel();
        const float dx = p.x - lastX_;
        lastX_ = p.x;
        if (travel > 0) SetValue(value_ - dx / travel);
    }

  private:
    void Layout() {
        if (!content || !node()) return;
        content->rect().anchor = {0, 0.5f};
        content->SetAnchoredPosition({content->rect().size.x * 0.5f - value_ * Travel(), 0});
        Changed();
    }
    float value_ = 0;
    float lastX_ = 0;
};

}  // namespace plat
