#pragma once
// Small builders for the UI the screens are made of: images, texts, buttons and popups, sized in design
// pixels of a 540-pixel-wide screen and scaled to the real window.
#include <functional>
#include <map>
#include <string>

#include "app/UiPictures.h"
#include "art/Slices.h"
#include "platform/Node.h"
#include "platform/render/Picture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace app {

// The width in pixels of a sliced picture's ends (see art/Slices.h) that are at least `design` design
// pixels at `unit` pixels to the design pixel: rounded up to a multiple of 12 design pixels, so that where
// a design pixel is 3/4, 1, 4/3 or 2 pixels the ends are whole pixels in proportion, and a window resized
// to such a width lays them out as a fresh start at that width would.
int SliceEndPx(float design, float unit);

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
    // The same with a background in pieces (see SlicedImage).
    plat::UiButton* Button(const std::string& handlerName, plat::Node* parent, plat::Vec2 anchor,
                           plat::Vec2 pos, plat::Vec2 size, const std::string& pictureName,
                           SlicesAtUnit background, std::function<void()> handler);
    // A picture kept as its two ends and one stretched column, centred on a node of `size` as a picture of
    // its own would be: the pieces are children of the node ("Left", "Middle", "Right"), made first so
    // that they are drawn before anything added to it later. Their pictures are named `pictureName` with
    // ".left", ".middle" and ".right". `pieces` draws them for a unit: again after a resize.
    plat::Node* SlicedImage(const std::string& name, plat::Node* parent, plat::Vec2 anchor, plat::Vec2 pos,
                            plat::Vec2 size, const std::string& pictureName, SlicesAtUnit pieces);
    // Puts the pieces on an existing node.
    void AddSlices(plat::Node* n, const std::string& pictureName, SlicesAtUnit pieces);
    int SliceEndPx(float design) const;

    // A picture drawn by `draw` for this kit's unit, and for the new unit after a resize (UiPictures.h).
    plat::PictureRef Pic(const std::string& name, DrawAtUnit draw);
    // The same drawn when first shown.
    plat::PictureRef LazyPic(const std::string& name, DrawAtUnit draw);

    // Buttons by the name of the handler they call.
    const std::map<std::string, plat::UiButton*>& buttons() const { return buttons_; }

  private:
    plat::Scene& scene_;
    float u_;
    std::map<std::string, plat::UiButton*> buttons_;
};

}  // namespace app
