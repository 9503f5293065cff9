#pragma once
// Pieces shared by the shell's screens (home, settings, loading, the placeholders): pictures from art,
// pure fade clips, and labelled buttons that keep their text inside.
#include <functional>
#include <string>

#include "app/UiKit.h"
#include "platform/render/Picture.h"

namespace plat {
class Animator;
class Node;
}  // namespace plat

namespace app {

// Sizes in design pixels of a 540-wide screen; 3 design pixels make about 2 dp on a phone.
inline constexpr float kShellDesignWidth = 540.f;
inline constexpr float kShellTouchMin = 72.f;  // 48 dp
inline constexpr float kShellMinTextPx = 18.f;

inline constexpr plat::Color kShellInk{0.16f, 0.18f, 0.20f, 1};
inline constexpr plat::Color kShellQuiet{0.33f, 0.35f, 0.37f, 1};
inline constexpr plat::Color kShellAccent{0.07f, 0.38f, 0.21f, 1};
inline constexpr plat::Color kShellPlain{0.30f, 0.33f, 0.37f, 1};
inline constexpr plat::Color kShellGold{0.62f, 0.42f, 0.08f, 1};
inline constexpr plat::Color kShellCaption{0.86f, 0.93f, 0.88f, 1};

plat::PictureRef ShellWhite();

// Lets go of the pixels of the pictures drawn on demand under its node (see plat::MakeLazyPicture) as
// soon as the node's group has faded out: a screen seldom opened costs nothing once it is left again,
// and is drawn anew the next time it shows. Add it to a node that has a UiGroup.
void DropPicturesWhenHidden(plat::Node* node);

// Gives the node's animator "Open" and "Close" clips that only fade (a full screen that shrinks looks
// like a fault); the node gets an animator when it has none.
plat::Animator* AddFadeClips(plat::Node* node, float openSeconds = 0.25f, float closeSeconds = 0.2f);

// A button drawn by the art code with a bold white label; the label shrinks to fit its box.
plat::UiButton* LabelButton(UiKit& kit, plat::Node* parent, const std::string& handler, plat::Vec2 anchor,
                            plat::Vec2 pos, plat::Vec2 size, const std::string& label, plat::Color color,
                            std::function<void()> fn, float labelPx = 24.f);
// A text whose size is lowered (never below the minimum) until it fits the box's width.
plat::UiText* FitText(UiKit& kit, const std::string& name, plat::Node* parent, plat::Vec2 anchor,
                      plat::Vec2 pos, plat::Vec2 size, const std::string& text, float fontPx, bool bold,
                      plat::Color color);
// The largest size up to fontPx at which the text fits `width` design pixels (at least the minimum).
float FittingPx(const std::string& text, float fontPx, bool bold, float width, float u);

}  // namespace app
