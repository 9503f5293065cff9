#pragma once
// The game's text renderer: one line of DejaVu Sans turned into a tightly sized picture.
#include <string>

#include "platform/Types.h"
#include "platform/render/Image.h"

namespace plat {

// A transparent picture holding the text in the colour, with a little padding all round. Its height
// and baseline depend only on the size, so texts of one size line up when their tops are aligned.
// Invalid UTF-8 bytes show as U+FFFD; an unusable size falls back to 16 px with a log line.
Image RenderText(const std::string& utf8, float pixelSize, Color color, bool bold);

// The width and height of the picture RenderText makes for the text, found without drawing it.
struct TextPictureSize {
    int width = 0, height = 0;
};
TextPictureSize MeasureTextPicture(const std::string& utf8, float pixelSize, bool bold);

// Advance width in pixels of the text at that size (without the picture's padding).
float MeasureText(const std::string& utf8, float pixelSize, bool bold);

// Padding in pixels that RenderText leaves on every side at this size, and the baseline's distance from
// the picture's top.
int TextPadding(float pixelSize);
int TextBaseline(float pixelSize);

}  // namespace plat
