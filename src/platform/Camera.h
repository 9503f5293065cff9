#pragma once
// Orthographic camera centred on the world origin: converts between window pixels (origin top left,
// y down) and world units (origin at the window centre, y up).
#include "platform/Types.h"

namespace plat {

class Camera {
  public:
    Camera(int screenWidth, int screenHeight)
        : w_(static_cast<float>(screenWidth)),
          h_(static_cast<float>(screenHeight)),
          halfHeight_(h_ / 200.f) {}

    float orthographicSize() const { return halfHeight_; }
    void SetOrthographicSize(float halfHeight) { halfHeight_ = halfHeight > 0 ? halfHeight : halfHeight_; }
    float PixelsPerUnit() const { return h_ / (2.f * halfHeight_); }

    Vec2 ScreenToWorld(Vec2 px) const {
        const float ppu = PixelsPerUnit();
        return {(px.x - w_ * 0.5f) / ppu, (h_ * 0.5f - px.y) / ppu};
    }
    Vec2 WorldToScreen(Vec2 w) const {
        const float ppu = PixelsPerUnit();
        return {w_ * 0.5f + w.x * ppu, h_ * 0.5f - w.y * ppu};
    }

  private:
    float w_, h_;
    float halfHeight_;
};

}  // namespace plat
