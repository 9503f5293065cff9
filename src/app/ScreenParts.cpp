/*
 * Shared pieces for building screens: a plain white picture, fade clips, text shrunk to its box
 * and labelled buttons. The fades work through the alpha of a node's group, and the picture
 * dropper watches that same alpha to tell when a screen has gone out of view. Labels go through
 * the same fitting as other texts, so a long one gets smaller before it outgrows its button.
 */
#include "app/ScreenParts.h"

#include "art/CardArt.h"
#include "platform/Node.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"

namespace app {

plat::PictureRef ShellWhite() {
    plat::Image px(1, 1);
    px.pixels[0] = 0xFFFFFFFFu;
    return plat::MakePicture("white", std::move(px), 1, 1);
}

namespace {
// Acts only on the change from visible to hidden, so the tree is walked once per closing and not
// on every update. A node without a group counts as visible.
class PictureDropper : public plat::Component {
  public:
    void Update() override {
        const auto* group = node()->GetComponent<plat::UiGroup>();
        const bool hidden = group && group->alpha() <= 0;
        if (hidden && !hidden_) Drop(*node());
        hidden_ = hidden;
    }

  private:
    static void Drop(const plat::Node& n) {
        if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture()) im->picture()->Drop();
        for (const auto& c : n.children()) Drop(*c);
    }
    // A screen hidden from the start has drawn nothing yet: the walk of its tree waits for its first fade.
    bool hidden_ = true;
};
}  // namespace

void DropPicturesWhenHidden(plat::Node* node) {
    node->AddComponent<PictureDropper>();
}

// Reuses the node's animator if it has one, and a group is added on the first fade if none exists.
// Opening rises quickly and then eases: halfway, alpha is 0.75, while closing is even and stands
// at 0.5.
plat::Animator* AddFadeClips(plat::Node* node, float openSeconds, float closeSeconds) {
    auto* anim = node->GetComponent<plat::Animator>();
    if (!anim) anim = node->AddComponent<plat::Animator>();
    auto fade = [](plat::Node& n, float a) {
        auto* g = n.GetComponent<plat::UiGroup>();
        if (!g) g = n.AddComponent<plat::UiGroup>();
        g->SetAlpha(a);
    };
    anim->AddClip("Open", {openSeconds,
                           [fade](plat::Node& n, plat::Node&, float t) { fade(n, 1 - (1 - t) * (1 - t)); }});
    anim->AddClip("Close", {closeSeconds, [fade](plat::Node& n, plat::Node&, float t) { fade(n, 1 - t); }});
    return anim;
}

float FittingPx(const std::string& text, float fontPx, bool bold, float width, float u) {
    float px = fontPx;
    while (px > kShellMinTextPx && plat::MeasureText(text, px * u, bold) / u > width) px -= 1.f;
    // The last step can land below the minimum when the size has a fraction, so it is raised
    // again. Text too wide even at the minimum keeps that size and overflows.
    return px < kShellMinTextPx ? kShellMinTextPx : px;
}

plat::UiText* FitText(UiKit& kit, const std::string& name, plat::Node* parent, plat::Vec2 anchor,
                      plat::Vec2 pos, plat::Vec2 size, const std::string& text, float fontPx, bool bold,
                      plat::Color color) {
    return kit.Text(name, parent, anchor, pos, size, text, FittingPx(text, fontPx, bold, size.x, kit.u()),
                    bold, color);
}

plat::UiButton* LabelButton(UiKit& kit, plat::Node* parent, const std::string& handler, plat::Vec2 anchor,
                            plat::Vec2 pos, plat::Vec2 size, const std::string& label, plat::Color color,
                            std::function<void()> fn, float labelPx) {
    // Adding 0.5 rounds to the nearest pixel: 101 units at u = 1.5 give 152, not 151.
    plat::UiButton* b = kit.Button(
        handler, parent, anchor, pos, size, handler + "Bg",
        [size, color](float u) {
            return art::ButtonBgSlices(int(size.x * u + 0.5f), int(size.y * u + 0.5f), color,
                                       SliceEndPx(art::ButtonBgEnd(size.x, size.y), u));
        },
        std::move(fn));
    // The face's thickness is drawn below the body: the label sits a little above the middle.
    FitText(kit, "Label", b->node(), {0.5f, 0.5f}, {0, 2}, {size.x - 24, size.y}, label, labelPx, true,
            {1, 1, 1, 1});
    return b;
}

}  // namespace app
