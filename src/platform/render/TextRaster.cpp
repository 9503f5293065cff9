/*
 * Turns one line of text into a picture in two stages: LayOut works out size, baseline and pen
 * position, then RenderText draws with them. MeasureTextPicture stops after the first stage, so
 * its answer matches the picture drawn. Measuring goes through a small canvas kept for each
 * thread, and font sizes pass through UsableSize first.
 */
#include "platform/render/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/render/Canvas.h"

namespace plat {

namespace {

constexpr float kFallbackPx = 16.f;
constexpr float kMaxPx = 512.f;
constexpr int kMaxWidth = 16384;

float UsableSize(float px) {
    if (!std::isfinite(px) || px <= 0) {
        Log::Warn("text: unusable size " + std::to_string(px) + ", using " + std::to_string(kFallbackPx) +
                  " px");
        return kFallbackPx;
    }
    return std::min(px, kMaxPx);
}

TextMetrics Measure(const std::string& utf8, float px, bool bold) {
    static thread_local Canvas probe(1, 1);  // measuring needs a context, not pixels
    return probe.MeasureText(utf8, px, bold);
}

}  // namespace

int TextPadding(float pixelSize) {
    // At 20 px this is 1 + ceil(1.6) = 3.
    return 1 + static_cast<int>(std::ceil(UsableSize(pixelSize) * 0.08f));
}

int TextBaseline(float pixelSize) {
    const float px = UsableSize(pixelSize);
    // Measured on an empty string in regular weight, so neither the text nor bold can move the
    // baseline.
    return TextPadding(px) + static_cast<int>(std::ceil(Measure("", px, false).ascent));
}

float MeasureText(const std::string& utf8, float pixelSize, bool bold) {
    return Measure(utf8, UsableSize(pixelSize), bold).width;
}

namespace {
// Where RenderText puts the text, and the picture's size.
struct Layout {
    float px = 0, x = 0;
    int w = 0, h = 0, baseline = 0;
};

Layout LayOut(const std::string& utf8, float pixelSize, bool bold) {
    Layout l;
    l.px = UsableSize(pixelSize);
    const TextMetrics m = Measure(utf8, l.px, bold);
    const int pad = TextPadding(l.px);
    // Glyphs may overhang their advance (italic-like shapes, the 'j'); keep the whole ink inside.
    const float left = std::min(0.f, m.inkWidth > 0 ? m.inkLeft : 0.f);
    const float right = std::max(m.width, m.inkWidth > 0 ? m.inkLeft + m.inkWidth : 0.f);
    // Wider text is cut off at kMaxWidth, padding included.
    l.w = std::min(kMaxWidth, static_cast<int>(std::ceil(right - left)) + 2 * pad);
    l.baseline = TextBaseline(l.px);
    l.h = l.baseline + static_cast<int>(std::ceil(m.descent)) + pad;
    // Moves the pen right by any ink overhanging to the left: with pad 3 and left -2 the pen
    // starts at 5 and the ink at 3.
    l.x = pad - left;
    return l;
}
}  // namespace

TextPictureSize MeasureTextPicture(const std::string& utf8, float pixelSize, bool bold) {
    const Layout l = LayOut(utf8, pixelSize, bold);
    return {l.w, l.h};
}

Image RenderText(const std::string& utf8, float pixelSize, Color color, bool bold) {
    const Layout l = LayOut(utf8, pixelSize, bold);
    Canvas canvas(l.w, l.h);
    canvas.SetColor(color);
    canvas.DrawText(utf8, l.x, static_cast<float>(l.baseline), l.px, bold);
    return canvas.TakeImage();
}

}  // namespace plat
