#include "app/UiKit.h"

#include "platform/Scene.h"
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
