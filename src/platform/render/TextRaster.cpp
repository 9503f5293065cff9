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
    return 1 + static_cast<int>(std::ceil(UsableSize(pixelSize) * 0.08f));
}

int TextBaseline(float pixelSize) {
    const float px = UsableSize(pixelSize);
    return TextPadding(px) + static_cast<int>(std::ceil(Measure("", px, false).ascent));
}

float MeasureText(const std::string& utf8, float pixelSize, bool bold) {
    return Measure(utf8, UsableSize(pixelSize), bold).width;
}

Image RenderText(const std::string& utf8, float pixelSize, Color color, bool bold) {
    const float px = UsableSize(pixelSize);
    const TextMetrics m = Measure(utf8, px, bold);
    const int pad = TextPadding(px);
    // Glyphs may overhang their advance (italic-like shapes, the 'j'); keep the whole ink inside.
    const float left = std::min(0.f, m.inkWidth > 0 ? m.inkLeft : 0.f);
    const float right = std::max(m.width, m.inkWidth > 0 ? m.inkLeft + m.inkWidth : 0.f);
    const int w = std::min(kMaxWidth, static_cast<int>(std::ceil(right - left)) + 2 * pad);
    const int baseline = TextBaseline(px);
    const int h = baseline + static_cast<int>(std::ceil(m.descent)) + pad;
    Canvas canvas(w, h);
    canvas.SetColor(color);
    canvas.DrawText(utf8, pad - left, static_cast<float>(baseline), px, bold);
    return canvas.TakeImage();
}

}  // namespace plat
