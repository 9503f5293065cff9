/*
 * Builds the settings row that shows and changes whether DealFinder is on. The choice itself lives
 * in DealFinder: a click flips it there, and Update then reads it back and sets the button's
 * picture and text. The component only remembers what it last showed, so a change made elsewhere
 * is picked up by the next Update too.
 */
#include "app/WinnableSwitch.h"

#include "app/ScreenParts.h"
#include "art/ScreenArt.h"
#include "platform/Component.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/AudioController.h"
#include "play/DealFinder.h"

namespace app {
namespace {
const plat::Vec2 kToggle{150, 72};  // 48 dp to the finger

// Keeps the button's face in step with the store (also when the choice comes back after a restart).
class WinnableSwitch : public plat::Component {
  public:
    plat::UiImage* face = nullptr;
    plat::UiText* label = nullptr;
    std::array<plat::PictureRef, 2> faces{};  // [0] on, [1] off

    void Update() override {
        const bool on = DealFinder::On();
        // `shown_` starts at -1, which equals neither 0 nor 1, so the first Update sets the face
        // and label; later ones return here until the choice changes.
        if (shown_ == int{on}) return;
        shown_ = on;
        if (face) face->SetPicture(faces[on ? 0 : 1]);
        if (label) label->SetText(on ? "On" : "Off");
    }
    void Toggle() {
        if (AudioController::instance) AudioController::instance->PlayButton(true);
        DealFinder::SetOn(!DealFinder::On());
        // Called directly so that the face changes with the click itself.
        Update();
    }

  private:
    int shown_ = -1;
};
}  // namespace

void BuildWinnableSwitch(UiKit& kit, plat::Node* card, float y) {
    plat::Node* row = kit.Box("WinnableDealsRow", card, {0.5f, 1}, {0, y}, {460, kToggle.y});
    plat::UiText* caption = FitText(kit, "Caption", row, {0.5f, 0.5f}, {-64, 0}, {272, 32}, "Winnable deals",
                                    24, true, kShellInk);
    caption->SetAlign(plat::TextAlign::Left);
    auto* sw = row->AddComponent<WinnableSwitch>();
    // Drawn when the settings show (they are let go when the settings close).
    auto face = [&kit](const char* name, bool on) {
        // `on` is captured by value because the kept drawing runs after this function has
        // returned; `kit` is used only during the build. At unit 1.5 the picture is 225 x 108
        // pixels.
        return kit.LazyPic(name, [on](float u) {
            return art::ChoiceButton(int(kToggle.x * u + 0.5f), int(kToggle.y * u + 0.5f), on);
        });
    };
    sw->faces = {face("winnableOn", true), face("winnableOff", false)};
    plat::UiButton* b = kit.Button("WinnableDeals", row, {0.5f, 0.5f}, {136, 0}, kToggle, sw->faces[1],
                                   [sw] { sw->Toggle(); });
    sw->face = b->node()->GetComponent<plat::UiImage>();
    sw->label = kit.Text("Label", b->node(), {0.5f, 0.5f}, {0, 2}, kToggle, "Off", 24, true, {1, 1, 1, 1});
    // Must come after `face` and `label` are set: Update records the choice as shown even when
    // they are null, and a stored On would then stay displayed as Off.
    sw->Update();
}

}  // namespace app
