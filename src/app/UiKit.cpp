#include "app/UiKit.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace app {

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

int SliceEndPx(float design, float unit) {
    return static_cast<int>(std::lround(std::ceil(design / 12.f) * 12.f * unit));
}

int UiKit::SliceEndPx(float design) const {
    return app::SliceEndPx(design, u_);
}

void UiKit::AddSlices(plat::Node* n, const std::string& pictureName, art::Slices pieces) {
    const float w = static_cast<float>(pieces.width), h = static_cast<float>(pieces.height);
    const float lw = static_cast<float>(pieces.left.width), rw = static_cast<float>(pieces.right.width);
    // Offsets from the node's centre in whole pixels of the picture, so that each piece lands where its
    // pixels lay in the whole picture drawn centred on the node.
    auto piece = [&](const char* name, const char* suffix, plat::Image& img, float x0, float x1) {
        if (x1 <= x0 || img.Empty()) return;
        plat::Node* p = scene_.CreateUiNode(name, n);
        p->rect().anchor = {0.5f, 0.5f};
        p->SetAnchoredPosition({(x0 + x1) * 0.5f - w * 0.5f, 0});
        p->SetSize({x1 - x0, h});
        // A touch on a piece is one on the picture: it goes to the button the picture belongs to, if any.
        p->AddComponent<plat::UiImage>(plat::MakePicture(pictureName + suffix, std::move(img), 1, 1));
    };
    piece("Left", ".left", pieces.left, 0, lw);
    piece("Middle", ".middle", pieces.middle, lw, w - rw);
    piece("Right", ".right", pieces.right, w - rw, w);
}

plat::Node* UiKit::SlicedImage(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                               plat::Vec2 size, const std::string& pictureName, art::Slices pieces) {
    plat::Node* n = Box(name, parent, anchor, pos, size);
    AddSlices(n, pictureName, std::move(pieces));
    return n;
}

plat::UiButton* UiKit::Button(const std::string& handlerName, plat::Node* parent, plat::Vec2 anchor,
                              plat::Vec2 pos, plat::Vec2 size, const std::string& pictureName,
                              art::Slices background, std::function<void()> handler) {
    plat::UiButton* b = Button(handlerName, parent, anchor, pos, size, nullptr, std::move(handler));
    AddSlices(b->node(), pictureName, std::move(background));
    return b;
}

plat::UiButton* UiKit::Button(const std::string& handlerName, plat::Node* parent, plat::Vec2 anchor,
                              plat::Vec2 pos, plat::Vec2 size, plat::PictureRef background,
                              std::function<void()> handler) {
    plat::Node* n = background ? Image(handlerName, parent, anchor, pos, size, std::move(background))
                               : Box(handlerName, parent, anchor, pos, size);
    auto* b = n->AddComponent<plat::UiButton>();
    b->onClick = std::move(handler);
    buttons_[handlerName] = b;
    return b;
}

}  // namespace app
