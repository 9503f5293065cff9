#pragma once
// Every picture of the table (card faces and backs, pile frames, felt, button icons, panels), drawn with
// vectors once at start-up at the exact pixel size the window needs.
#include <array>

#include "platform/Types.h"
#include "platform/render/Image.h"

namespace art {

constexpr int kFaceCount = 52;
constexpr int kBackCount = 9;
constexpr int kMinCardPx = 16;
constexpr int kMaxCardPx = 1024;

// The card picture is 1 x 1.4: its height in pixels for a width in pixels.
int CardHeightPx(int cardPx);

// All card-sized pictures for one card width.
struct CardArt {
    int cardPx = 0;        // card width in pixels
    int cardHeightPx = 0;  // CardHeightPx(cardPx)
    // By card value: rank = value / 4 (0 ace .. 12 king), suit = value % 4 (hearts, diamonds, clubs, spades).
    std::array<plat::Image, kFaceCount> faces;
    std::array<plat::Image, kBackCount> backs;
    plat::Image
        emptyStock;  // card-sized, a white sign in a dark well: meant to be shown tinted at low opacity
    plat::Image slotFrame;  // card-sized outline of an empty pile
    // Gold glow, hintWidthPx x hintHeightPx, to be centred on the card it marks; its inside is clear.
    plat::Image hintBorder;
    int hintWidthPx = 0;
    int hintHeightPx = 0;
};

// Draws every card picture for the card width (clamped to kMinCardPx..kMaxCardPx, logged when it is not).
CardArt DrawCardArt(int cardPx);

// Names of the nine backs, in order (for captions and logs).
const char* BackName(int index);

// The table felt for the whole window: deep green, lit in the middle, darker towards the edges.
plat::Image Felt(int width, int height);
// The same felt packed a byte a pixel (a quarter of the memory), or plain if it ever had too many colours.
plat::Image PackedFelt(int width, int height);

// White glyphs on transparent for the play screen's buttons.
enum class Icon { NewGame, Hint, Undo, AutoWin, Settings, Back };
constexpr int kIconCount = 6;
plat::Image DrawIcon(Icon icon, int sizePx);

// Popup panel: a cream rounded body with a soft shadow. The body is inset by PanelShadowPx on every side
// (a little more at the bottom is shadow only).
plat::Image Panel(int width, int height);
int PanelShadowPx(int width, int height);

// Rounded button background in the colour, lit from above.
plat::Image ButtonBg(int width, int height, plat::Color color);

// Semi-transparent dark strip for the top bar (top = true, light edge at its bottom) or the bottom bar.
// Every row is one colour: drawn one pixel wide, it is stretched across the screen for the same pixels.
plat::Image BarStrip(int width, int height, bool top);

}  // namespace art
