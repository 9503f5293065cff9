/*
 * Builds the notice panel once, hidden, and wires its three buttons to the game and to the win
 * check. Undo and New game first hide the notice through the check and then act on the game, while
 * Dismiss speaks to the check alone and leaves the game as it is. The caller keeps the returned
 * node to show it later.
 */
#include "app/NoWinNotice.h"

#include "art/CardArt.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "play/PlayGameController.h"
#include "play/WinCheck.h"

namespace app {
namespace {
const plat::Vec2 kSize{516, 168};
const plat::Vec2 kButton{150, 72};  // 48 dp to the finger
constexpr float kTitlePx = 22.f;
constexpr float kLabelPx = 21.f;
constexpr float kGap = 10.f;  // above the bottom bar
constexpr plat::Color kInk{0.16f, 0.18f, 0.20f, 1};
constexpr plat::Color kAccent{0.07f, 0.38f, 0.21f, 1};
constexpr plat::Color kPlain{0.30f, 0.33f, 0.37f, 1};

// The handler name also names the button's background picture, so it must differ between buttons
// of different colours. `x` is measured from the middle of the panel.
void NoticeButton(UiKit& kit, plat::Node* panel, const std::string& handler, float x,
                  const std::string& label, plat::Color color, std::function<void()> fn) {
    plat::UiButton* b = kit.Button(
        handler, panel, {0.5f, 0}, {x, 22 + kButton.y / 2}, kButton, handler + "Bg",
        [color](float u) {
            return art::ButtonBgSlices(int(kButton.x * u), int(kButton.y * u), color,
                                       SliceEndPx(art::ButtonBgEnd(kButton.x, kButton.y), u));
        },
        std::move(fn));
    kit.Text("Label", b->node(), {0.5f, 0.5f}, {0, 2}, kButton, label, kLabelPx, true, {1, 1, 1, 1});
}
}  // namespace

plat::Node* BuildNoWinNotice(UiKit& kit, plat::Node* root, float bottomDesignPx, PlayGameController* pgc,
                             WinCheck* check) {
    // The panel's lower edge sits kGap above bottomDesignPx: for 196 the centre is at 196 + 10 +
    // 84 = 290.
    plat::Node* panel =
        kit.SlicedImage("NoWinNotice", root, {0.5f, 0}, {0, bottomDesignPx + kGap + kSize.y / 2}, kSize,
                        "noWinNotice", [](float u) {
                            return art::PanelSlices(int(kSize.x * u), int(kSize.y * u),
                                                    SliceEndPx(art::PanelEnd(kSize.x, kSize.y), u));
                        });
    kit.Text("Message", panel, {0.5f, 1}, {0, -42}, {460, 32}, "No way to win from here", kTitlePx, true,
             kInk);
    // Buttons stand 162 apart, leaving 12 between them and 21 at each side.
    NoticeButton(kit, panel, "NoWinUndo", -(kButton.x + 12), "Undo", kAccent, [pgc, check] {
        check->HideNotice();
        pgc->Undo();
    });
    NoticeButton(kit, panel, "NoWinNewGame", 0, "New game", kAccent, [pgc, check] {
        check->HideNotice();
        pgc->NewGame();
    });
    NoticeButton(kit, panel, "DismissNoWin", kButton.x + 12, "Dismiss", kPlain,
                 [check] { check->Dismiss(); });
    panel->SetActive(false);
    return panel;
}

}  // namespace app
