#pragma once
// A horizontal slider with a value 0..1: a press or drag sets the value under the finger. It keeps an
// optional fill child as wide as the value and a handle child at the value.
#include <cmath>
#include <functional>

#include "platform/ui/UiElement.h"

namespace plat {

class UiSlider : public UiElement {
  public:
    std::function<void(float)> onValueChanged;
    Node* fill = nullptr;    // anchored at the left, its width follows the value
    Node* handle = nullptr;  // its centre follows the value

    float value() const { return value_; }
    void SetValue(float v, bool notify = true) {
        if (std::isnan(v)) v = 0;
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        const bool changed = v != value_;
        value_ = v;
        Layout();
        if (changed && notify && onValueChanged) onValueChanged(v);
    }
    void Start() override { Layout(); }
    bool HandlesTouches() const override { return true; }
    void OnPointerDown(Vec2 p) override { FromPointer(p); }
    void OnPointerDrag(Vec2 p) override { FromPointer(p); }

  private:
    void FromPointer(Vec2 p) {
        const Rect r = node()->CanvasRect();
        if (r.width > 0) SetValue((p.x - r.x) / r.width);
    }
    void Layout() {
        if (!node()) return;
        const float w = node()->rect().size.x;
        if (fill) {
            fill->rect().anchor = {0, 0.5f};
            fill->SetSize({w * value_, fill->rect().size.y});
            fill->SetAnchoredPosition({w * value_ * 0.5f, 0});
        }
        if (handle) {
            handle->rect().anchor = {0, 0.5f};
            handle->SetAnchoredPosition({w * value_, 0});
        }
        Changed();
    }
    float value_ = 0;
};

}  // namespace plat
