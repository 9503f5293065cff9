#pragma once
// A vector drawing surface that paints paths, gradients, text and pictures into a plat::Image.
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/render/Image.h"

namespace plat {

// One colour stop of a gradient; offset runs 0..1 along the gradient.
struct ColorStop {
    float offset = 0;
    Color color;
};

// Size of a line of text: advance width, ascent and descent of the font (for baselines), and the
// box of the inked glyphs relative to the pen origin on the baseline (y grows downwards).
struct TextMetrics {
    float width = 0;
    float ascent = 0;
    float descent = 0;
    float inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// Drawing follows the usual vector model: build a path, choose a paint (colour or gradient), then fill,
// stroke or clip with it. Coordinates are pixels, origin top-left, y down, angles in radians clockwise.
// A canvas of an unusable size draws nothing and yields an empty image.
class Canvas {
  public:
    Canvas(int width, int height);  // fully transparent
    explicit Canvas(Image start);   // keeps drawing on the given picture (moved in, not copied)
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const;
    int height() const;

    // State: transform, paint, line style and clip are saved and restored together.
    void Save();
    void Restore();
    void Translate(float x, float y);
    void Scale(float sx, float sy);
    void Rotate(float radians);

    // Paths. Shapes (RoundedRect, Ellipse, Circle, Rectangle) start their own closed sub-path.
    void NewPath();
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void Arc(float cx, float cy, float r, float fromRadians, float toRadians);
    void ArcNegative(float cx, float cy, float r, float fromRadians, float toRadians);
    void ClosePath();
    void Rectangle(float x, float y, float w, float h);
    void RoundedRect(float x, float y, float w, float h, float radius);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Circle(float cx, float cy, float r) { Ellipse(cx, cy, r, r); }

    // Paint used by the next fill, stroke, paint or text.
    void SetColor(Color c);
    void SetLinearGradient(float x0, float y0, float x1, float y1, const std::vector<ColorStop>& stops);
    // Radial gradient between the circle (x0, y0, r0) and the circle (x1, y1, r1).
    void SetRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                           const std::vector<ColorStop>& stops);

    // Line style of later strokes.
    void SetLineCap(LineCap cap);
    void SetLineJoin(LineJoin join);
    void SetDash(const std::vector<float>& pattern, float offset = 0);  // empty pattern = solid

    // Painting. The plain forms consume the path; the Preserve forms keep it for another operation.
    void Fill();
    void FillPreserve();
    void Stroke(float width);
    void StrokePreserve(float width);
    void Paint(float alpha = 1.f);  // current paint over the whole clip
    void Clip();                    // intersects the clip with the path and consumes it
    void ResetClip();
    void SetEvenOddFill(bool evenOdd);  // default: non-zero winding
    // Shortcuts: fill the current path with c, then (optionally) stroke it with edge.
    void FillWith(Color c);
    void FillAndStroke(Color fill, Color edge, float width);
    // Clears to fully transparent (inside the clip).
    void Clear();
    // Erases (makes transparent) where the path is filled, through the clip.
    void EraseFill();

    // Text in DejaVu Sans at a pixel size (em size). Bad UTF-8 bytes are shown as U+FFFD.
    TextMetrics MeasureText(const std::string& utf8, float pixelSize, bool bold) const;
    void DrawText(const std::string& utf8, float x, float baselineY, float pixelSize, bool bold);
    // Centres the inked glyphs on (cx, cy); fits them into maxWidth by narrowing when maxWidth > 0.
    void DrawTextCentered(const std::string& utf8, float cx, float cy, float pixelSize, bool bold,
                          float maxWidth = 0);
    // Adds the glyph outlines to the path (for outlined or gradient text).
    void TextPath(const std::string& utf8, float x, float baselineY, float pixelSize, bool bold);

    // Draws a picture scaled into the rectangle (x, y, w, h), with an overall opacity.
    void DrawImage(const Image& img, float x, float y, float w, float h, float alpha = 1.f);

    // The picture so far. TakeImage hands it over and leaves the canvas empty.
    const Image& image();
    Image TakeImage();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Replaces every invalid UTF-8 sequence (and NUL) with U+FFFD so text code never sees bad bytes.
std::string SanitizeUtf8(const std::string& utf8);

}  // namespace plat
