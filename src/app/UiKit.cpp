/*
 * Builds interface nodes from positions and sizes in design pixels, scaling them by the kit's
 * fixed unit `u_`. Nodes start in Box; the other builders add a picture, a text, sliced pieces or
 * a click handler to what it returns. Pictures given as drawing functions go through the helpers
 * in UiPictures, which keep those functions and run them again when the unit changes.
 */
#include "app/UiKit.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace app {

// The anchor is passed on unscaled; only `pos` and `size` are multiplied. At 2 pixels to the
// design pixel a 150 x 72 box becomes 300 x 144, so a caller that scales its numbers first gets
// them scaled twice.
plat::Node* UiKit::Box(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                       plat::Vec2 size) {
    plat::Node* n = scene_.CreateUiNode(name, parent);
    n->rect().anchor = anchor;
    n->SetAnchoredPosition(pos * u_);
    n->SetSize(size * u_);
    return n;
}

plat::Node* UiKit::Image(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                         plat::Vec2 size, plat::PictureRef picture, plat::Color tint) {
    plat::Node* n = Box(name, parent, anchor, pos, size);
    auto* img = n->AddComponent<plat::UiImage>(std::move(picture));
    img->SetColor(tint);
    return n;
}

plat::UiText* UiKit::Text(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                          plat::Vec2 size, const std::string& text, float fontPx, bool bold,
                          plat::Color color) {
    plat::Node* n = Box(name, parent, anchor, pos, size);
    auto* t = n->AddComponent<plat::UiText>(text, fontPx * u_, bold);
    t->SetColor(color);
    return t;
}

// A design width of 20 goes up to 24, which is 18 pixels at unit 0.75 and 32 at 4/3. At a unit
// such as 1.1 the 26.4 is rounded to 26.
int SliceEndPx(float design, float unit) {
    return static_cast<int>(std::lround(std::ceil(design / 12.f) * 12.f * unit));
}

int UiKit::SliceEndPx(float design) const {
    // Without `app::` the member's own name would hide the free function and the call would not
    // compile.
    return app::SliceEndPx(design, u_);
}

void UiKit::AddSlices(plat::Node* n, const std::string& pictureName, SlicesAtUnit pieces) {
    // The component must be on its node before it draws, because the pieces are made as children
    // of that node.
    n->AddComponent<UnitSlices>(pictureName, std::move(pieces))->RedrawBeside(u_);
}

plat::Node* UiKit::SlicedImage(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                               plat::Vec2 size, const std::string& pictureName, SlicesAtUnit pieces) {
    plat::Node* n = Box(name, parent, anchor, pos, size);
    AddSlices(n, pictureName, std::move(pieces));
    return n;
}

// `draw` is kept for later resizes, so whatever it captures must live as long as the picture.
plat::PictureRef UiKit::Pic(const std::string& name, DrawAtUnit draw) {
    return UnitPicture(scene_, name, u_, std::move(draw));
}

plat::PictureRef UiKit::LazyPic(const std::string& name, DrawAtUnit draw) {
    return LazyUnitPicture(scene_, name, u_, std::move(draw));
}

plat::UiButton* UiKit::Button(const std::string& handlerName, plat::Node* parent, plat::Vec2 anchor,
                              plat::Vec2 pos, plat::Vec2 size, const std::string& pictureName,
                              SlicesAtUnit background, std::function<void()> handler) {
    plat::UiButton* b = Button(handlerName, parent, anchor, pos, size, nullptr, std::move(handler));
    AddSlices(b->node(), pictureName, std::move(background));
    return b;
}

plat::UiButton* UiKit::Button(const std::string& handlerName, plat::Node* parent, plat::Vec2 anchor,
                              plat::Vec2 pos, plat::Vec2 size, plat::PictureRef background,
                              std::function<void()> handler) {
    // With no background the node stays a bare Box without a UiImage, as the sliced overload
    // needs.
    plat::Node* n = background ? Image(handlerName, parent, anchor, pos, size, std::move(background))
                               : Box(handlerName, parent, anchor, pos, size);
    auto* b = n->AddComponent<plat::UiButton>();
    b->onClick = std::move(handler);
    // A second button with the same handler name takes over the entry here; the first keeps its
    // own `onClick`.
    buttons_[handlerName] = b;
    return b;
}

}  // namespace app
