/*
 * Builds the poster as a dark layer over the full screen with a picture button and a close button,
 * both passing presses to the shell. The shell receives the animator and the image element, which
 * starts without a picture. Playing a clip changes the root's group and position, and
 * PosterShowing reads that same group back through the shell's animator.
 */
#include "app/PosterScreen.h"

#include "art/HouseAdArt.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "shell/SceneManager.h"

namespace app {
namespace {
constexpr float kDesignWidth = 540.f;
constexpr float kHidden = 10000.f;
constexpr float kCloseSize = 72.f;

plat::PictureRef Shade() {
    plat::Image px(1, 1);
    px.pixels[0] = 0xFFFFFFFFu;
    return plat::MakePicture("white", std::move(px), 1, 1);
}

// The clips move the poster in and out of view and switch its touches with them.
void SetOpen(plat::Node& n, bool open) {
    n.SetLocalPosition(open ? plat::Vec3{0, 0, 0} : plat::Vec3{kHidden, kHidden, 0});
    if (auto* g = n.GetComponent<plat::UiGroup>()) g->SetBlocksTouches(open);
}
}  // namespace

std::map<std::string, plat::UiButton*> BuildPoster(plat::Scene& scene, SceneManager* shell) {
    const float u = scene.screenWidth() / kDesignWidth;
    UiKit kit(scene, u);
    const plat::Vec2 screen{scene.screenWidth() / u, scene.screenHeight() / u};
    // Sizes are given to the kit in design units: a screen 1080 pixels wide has u = 2, so the
    // layer is 540 units wide. The white pixel takes its black, 65% opaque look from the tint.
    plat::Node* root = kit.Image("Poster", nullptr, {0.5f, 0.5f}, {0, 0}, screen, Shade(), {0, 0, 0, 0.65f});
    auto* group = root->AddComponent<plat::UiGroup>();
    // The picture keeps the shape of a phone poster, as wide as the screen allows.
    const plat::Vec2 size{440, 660};
    plat::UiButton* picture = kit.Button("PosterClick", root, {0.5f, 0.5f}, {0, 0}, size, nullptr, [shell] {
        if (shell) shell->PosterClick();
    });
    // The picture lies on a node of its own inside the button, so that a press on it reaches the button.
    plat::UiImage* image =
        kit.Box("Picture", picture->node(), {0.5f, 0.5f}, {0, 0}, size)->AddComponent<plat::UiImage>(nullptr);
    // The centre lies 22 units in from the picture's top right corner (-36 + 14), so the 72-unit
    // button sticks out 14 past both edges.
    kit.Button("PosterCloseClick", picture->node(), {1, 1}, {-kCloseSize / 2 + 14, -kCloseSize / 2 + 14},
               {kCloseSize, kCloseSize},
               kit.Pic("posterClose", [](float u) { return art::AdCloseButton(int(kCloseSize * u + 0.5f)); }),
               [shell] {
                   if (shell) shell->PosterCloseClick();
               });
    auto* anim = root->AddComponent<plat::Animator>();
    anim->scaleTarget = picture->node();
    const plat::AnimationClip open = plat::clips::Open(), close = plat::clips::Close();
    anim->AddClip("Open", {open.length, [open](plat::Node& n, plat::Node& scaled, float t) {
                               if (t == 0.f) SetOpen(n, true);
                               open.apply(n, scaled, t);
                           }});
    // The clip is applied first and the root moved away only at its end, so the poster stays in
    // place and keeps blocking touches while it closes.
    anim->AddClip("Close", {close.length, [close](plat::Node& n, plat::Node& scaled, float t) {
                                close.apply(n, scaled, t);
                                if (t >= 1.f) SetOpen(n, false);
                            }});
    group->SetAlpha(0);
    SetOpen(*root, false);
    if (shell) {
        shell->marketing = anim;
        shell->poster = image;
    }
    return kit.buttons();
}

// Any missing link in the chain, from shell to group, counts as not showing.
bool PosterShowing() {
    SceneManager* sm = SceneManager::instance;
    plat::Node* n = sm && sm->marketing ? sm->marketing->node() : nullptr;
    auto* g = n ? n->GetComponent<plat::UiGroup>() : nullptr;
    return g && g->blocksTouches() && g->alpha() > 0;
}

}  // namespace app
