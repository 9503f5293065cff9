// The message popup: a shade over the screen and a cream panel with the message wrapped over three
// lines, Not Now and Rate.
#include <algorithm>

#include "app/ArcadeScreens.h"
#include "app/ScreenParts.h"
#include "art/CardArt.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "shell/PopUpMsgController.h"
#include "shell/SceneManager.h"

namespace app {
namespace {
constexpr plat::Color kNotNowColor{0.30f, 0.33f, 0.37f, 1};
constexpr plat::Color kRateColor{0.07f, 0.50f, 0.27f, 1};
constexpr float kLinePx = 22.f;
constexpr int kLines = 3;

// The message wraps at the width of its lines, which a new window size scales.
class WrapWidth : public plat::Component {
  public:
    explicit WrapWidth(PopUpMsgController* msg) : msg_(msg) {}
    void Update() override {
        if (!msg_->msgLines.empty() && msg_->msgLines[0])
            msg_->lineWidthPx = msg_->msgLines[0]->node()->rect().size.x;
    }

  private:
    PopUpMsgController* msg_;
};
}  // namespace

PopUpMsgController* BuildMessagePopup(UiKit& kit) {
    plat::Scene& scene = kit.scene();
    const float u = kit.u();
    const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
    plat::Node* root =
        kit.Image("PopUpMsgController", nullptr, {0.5f, 0.5f}, {0, 0}, {W, H}, ShellWhite(), {0, 0, 0, 0.6f});
    root->AddComponent<plat::UiGroup>();
    auto* msg = root->AddComponent<PopUpMsgController>();
    msg->Alpha = root->GetComponent<plat::UiGroup>();

    const plat::Vec2 size{std::min(480.f, W - 40), 300};
    plat::Node* panel =
        kit.SlicedImage("Panel", root, {0.5f, 0.5f}, {0, 20}, size, "MsgPanel", [size](float u) {
            return art::PanelSlices(int(size.x * u + 0.5f), int(size.y * u + 0.5f),
                                    SliceEndPx(art::PanelEnd(size.x, size.y), u));
        });
    FitText(kit, "Title", panel, {0.5f, 1}, {0, -50}, {size.x - 60, 40}, "Card locked", 28, true,
            kShellAccent);
    // The whole text, for whoever reads it (the lines below carry it on screen).
    msg->msgText =
        kit.Text("Message", panel, {0.5f, 1}, {0, -80}, {size.x - 60, 4}, "", kLinePx, false, {0, 0, 0, 0});
    const float lineW = size.x - 64;
    msg->lineWidthPx = lineW * u;
    for (int i = 0; i < kLines; ++i)
        msg->msgLines.push_back(kit.Text("Line" + std::to_string(i), panel, {0.5f, 1}, {0, -104 - 32.f * i},
                                         {lineW, 30}, "", kLinePx, false, kShellInk));
    root->AddComponent<WrapWidth>(msg);
    const plat::Vec2 button{std::min(190.f, (size.x - 70) / 2), 76};
    LabelButton(kit, panel, "OnButtonNotNowClick", {0.5f, 0}, {-(button.x / 2 + 10), 34 + button.y / 2},
                button, "Not Now", kNotNowColor, [msg] { msg->OnButtonNotNowClick(); });
    LabelButton(kit, panel, "OnButtonRateClick", {0.5f, 0}, {button.x / 2 + 10, 34 + button.y / 2}, button,
                "Rate", kRateColor, [msg] { msg->OnButtonRateClick(); });

    plat::Animator* anim = root->AddComponent<plat::Animator>();
    anim->scaleTarget = panel;  // the panel pops; the shade only fades
    SceneManager::HideGroup(msg->Alpha);
    return msg;
}

}  // namespace app
