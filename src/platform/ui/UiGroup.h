#pragma once
// A UI group: its alpha multiplies into every child; with touches off, touches fall through it and
// its children take none.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace plat {

class UiGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) {
        a = a < 0 ? 0 : (a > 1 ? 1 : a);
        if (a == alpha_) return;
        alpha_ = a;
        if (node() && node()->scene()) node()->scene()->Touch();
    }
    bool blocksTouches() const { return blocks_; }
    void SetBlocksTouches(bool on) { blocks_ = on; }

  private:
    float alpha_ = 1.f;
    bool blocks_ = true;
};

}  // namespace plat
