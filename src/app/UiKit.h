#pragma once
// Small builders for the UI the screens are made of: images, texts, buttons and popups, sized in design
// pixels of a 540-pixel-wide screen and scaled to the real window.
#include <functional>
#include <map>
#include <string>

#include "platform/Node.h"
#include "platform/render/Picture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace app {

class UiKit {
  public:
    UiKit(plat::Scene& scene, float unit) : scene_(scene), u_(unit) {}
    float u() const { return u_; }
    plat::Scene& scene() { return scene_; }

    // A node anchored in its parent at `anchor`, offset by `pos` and sized `size` (design pixels).
    plat::Node* Box(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                    plat::Vec2 size);
    plat::Node* Image(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                      plat::Vec2 size, plat::PictureRef picture, plat::Color tint = {});
    plat::UiText* Text(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                       plat::Vec2 size, const std::string& text, float fontPx, bool bold,
                       plat::Color color = {1, 1, 1, 1});
    // A button that calls `handler` and is listed under `handlerName` for the state dump.
    plat::UiButton* Button(const std::string& handlerName, plat::Node* parent, plat::Vec2 anchor,
                           plat::Vec2 pos, plat::Vec2 size, plat::PictureRef background,
                           std::function<void()> handler);

    // Buttons by the name of the handler they call.
    const std::map<std::string, plat::UiButton*>& buttons() const { return buttons_; }

  private:
    plat::Scene& scene_;
    float u_;
    std::map<std::string, plat::UiButton*> buttons_;
};

}  // namespace app
