#pragma once
// Common base of the drawn UI widgets: a tint colour and whether the widget catches touches.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace plat {

class UiElement : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        Changed();
    }
    // A touch target blocks what lies beneath it, whether or not it reacts.
    bool raycastTarget() const { return raycast_; }
    void SetRaycastTarget(bool on) { raycast_ = on; }

    // Widgets that react to touches say so; a touch on a plain picture inside one of them goes to it.
    virtual bool HandlesTouches() const { return false; }
    // Touch hooks, in canvas pixels (y up). Only widgets that react override them.
    virtual void OnPointerDown(Vec2) {}
    virtual void OnPointerDrag(Vec2) {}
    virtual void OnPointerUp(Vec2, bool inside) {}

  protected:
    void Changed() {
        if (node() && node()->scene()) node()->scene()->Touch();
    }

  private:
    Color color_{};
    bool raycast_ = true;
};

}  // namespace plat
