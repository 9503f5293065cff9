#pragma once
// Draws a picture centred on its world node, sized by the picture's world size times the node's scale,
// tinted by a colour (its alpha fades the picture).
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/render/Picture.h"

namespace plat {

class Sprite : public Component {
  public:
    Sprite() = default;
    explicit Sprite(PictureRef p) : picture_(std::move(p)) {}

    const PictureRef& picture() const { return picture_; }
    void SetPicture(PictureRef p) {
        if (p == picture_) return;
        picture_ = std::move(p);
        Changed();
    }
    Color color() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        Changed();
    }
    // World-space bounds size (picture world size times the node's world scale).
    Vec2 BoundsSize() const {
        if (!picture_ || !node()) return {};
        const Vec2 s = node()->WorldScale();
        return {picture_->worldWidth * s.x, picture_->worldHeight * s.y};
    }
    // World-space bounds size at scale 1.
    Vec2 LocalBoundsSize() const {
        return picture_ ? Vec2{picture_->worldWidth, picture_->worldHeight} : Vec2{};
    }

  private:
    void Changed() {
        if (node() && node()->scene()) node()->scene()->Touch();
    }
    PictureRef picture_;
    Color color_{};
};

}  // namespace plat
