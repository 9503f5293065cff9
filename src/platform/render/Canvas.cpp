/*
 * Draws vector paths, gradients, text and pictures with cairo directly into the pixel buffer of an
 * Image. Each canvas owns an Impl that holds the Image, a cairo surface laid over its pixels and a
 * context that carries transform, paint, clip and path; path and paint calls change the context,
 * and fill, stroke and text calls write pixels. Text also goes through font faces shared by the
 * whole process and a process-wide lock. Pixels are handed out by image() and TakeImage(), which
 * flush the surface first. An unusable size gets a zero-sized surface, so calls still have a
 * context to work on.
 */
#include "platform/render/Canvas.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace plat {

namespace {

constexpr int kMaxSide = 32767;               // cairo's own limit for image surfaces
constexpr long long kMaxPixels = 64ll << 20;  // 256 MB of pixels is already far beyond any picture we draw
constexpr float kMaxTextPx = 2048.f;

// The two DejaVu Sans faces, resolved through fontconfig once per process and shared by every canvas.
class Fonts {
  public:
    // Never destroyed: cairo keeps the faces in caches of its own until the process ends, and a
    // canvas may still draw text while static destructors run.
    static const Fonts& Get() {
        static const Fonts* fonts = new Fonts;
        return *fonts;
    }
    cairo_font_face_t* Face(bool bold) const { return bold ? bold_ : regular_; }
    const cairo_font_options_t* Options() const { return options_; }

  private:
    Fonts() {
        options_ = cairo_font_options_create();
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_SLIGHT);
        // Unhinted metrics keep widths proportional to the size, so layouts scale cleanly.
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
        // Resolve can clear this flag but not set it, so a single warning covers either face or
        // both.
        bool ok = true;
        regular_ = Resolve(false, ok);
        bold_ = Resolve(true, ok);
        if (!ok) Log::Warn("text: DejaVu Sans not found through fontconfig, using the font cairo picks");
    }
    // Fontconfig returns its closest match even when the family is not installed, so a successful
    // match proves nothing; the file name does. DejaVuSans-Bold.ttf passes once lowercased. The
    // string belongs to the pattern and is copied, not freed.
    static bool IsDejaVuFile(FcPattern* match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
        std::string name(reinterpret_cast<const char*>(file));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return name.find("dejavusans") != std::string::npos;
    }

    static cairo_font_face_t* Toy(bool bold) {
        return cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }

    // Returns a face on every path: each failure clears ok and falls back to Toy. A match from
    // another family clears ok too, but its face is still used.
    static cairo_font_face_t* Resolve(bool bold, bool& ok) {
        FcPattern* pattern = FcPatternCreate();
        if (!pattern) {
            ok = false;
            return Toy(bold);
        }
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        // Both substitutions must come before FcFontMatch: the first applies the user's
        // configuration rules, the second fills in properties still unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) {
            ok = false;
            return Toy(bold);
        }
        if (!IsDejaVuFile(match)) ok = false;
        cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        // Cairo reports failure through an error object rather than null, so the status has to be
        // asked for.
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            ok = false;
            return Toy(bold);
        }
        return face;
    }

    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
};

// Cairo 1.16 is not safe when two threads use the same scaled font at once (a font released on one
// thread while another draws with it aborts in cairo_scaled_font_destroy), and canvases draw text on
// worker threads while the main thread draws its own. Everything that can create, use or release a
// scaled font holds this lock; text is a small share of any drawing, so little is serialised.
std::recursive_mutex& TextLock() {
    // Recursive because DrawTextCentered holds the lock while it calls MeasureText and DrawText,
    // which take it again.
    static std::recursive_mutex* lock = new std::recursive_mutex;  // never destroyed, like the faces
    return *lock;
}

// The finite test comes first because std::clamp passes NaN through. So 1.7 gives 1 and -0.2 gives
// 0, while NaN and both infinities give 0.
double Unit(float v) {
    return std::isfinite(v) ? std::clamp(static_cast<double>(v), 0.0, 1.0) : 0.0;
}

// Both the sides and the area are limited: 32767x2048 is 67,106,816 pixels and fits under
// 67,108,864, while 32767x2049 is 67,139,583 and is refused.
bool UsableSize(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && static_cast<long long>(w) * h <= kMaxPixels;
}

void AddStops(cairo_pattern_t* p, const std::vector<ColorStop>& stops) {
    for (const ColorStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, Unit(s.offset), Unit(s.color.r), Unit(s.color.g),
                                          Unit(s.color.b), Unit(s.color.a));
}

}  // namespace

std::string SanitizeUtf8(const std::string& in) {
    // NUL has to go because the result is passed to cairo as a C string, which would end at the
    // first one.
    return ToValidUtf8(in, /*replaceNul=*/true);
}

// The surface borrows the memory of img.pixels, so that vector must not be resized, replaced or
// moved away between Bind and Unbind.
struct Canvas::Impl {
    Image img;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Save calls still waiting for their Restore. The cairo_save pairs inside the drawing methods
    // are balanced there and not counted.
    int saves = 0;

    // Binds cairo to img's pixels, or to a zero-sized surface when img is unusable.
    void Bind() {
        // Cairo writes through a bare pointer, so the buffer must hold exactly width times height
        // pixels in rows without padding. The size is tested first, which keeps the multiplication
        // within sane positive numbers.
        if (UsableSize(img.width, img.height) &&
            img.pixels.size() == static_cast<size_t>(img.width) * img.height &&
            cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, img.width) == img.width * 4) {
            surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()),
                                                          CAIRO_FORMAT_ARGB32, img.width, img.height,
                                                          img.width * 4);
        } else {
            img = Image();
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
        }
        cr = cairo_create(surface);
        cairo_set_font_options(cr, Fonts::Get().Options());
        // A quarter pixel is invisible and flattens curves into noticeably fewer segments than cairo's 0.1.
        cairo_set_tolerance(cr, 0.25);
    }
    // Must run before the pixels go away or change hands. Clearing the pointers makes a second
    // call harmless.
    void Unbind() {
        // Destroying the context can release its scaled font, hence the text lock; the surface
        // needs none.
        if (cr) {
            std::lock_guard<std::recursive_mutex> text(TextLock());
            cairo_destroy(cr);
        }
        if (surface) {
            cairo_surface_flush(surface);
            cairo_surface_destroy(surface);
        }
        cr = nullptr;
        surface = nullptr;
        saves = 0;
    }
    // The destructor body runs before the members are destroyed, so cairo lets go while the pixels
    // still exist.
    ~Impl() { Unbind(); }

    // Selects the font; returns false (drawing nothing) for an unusable size.
    bool SetFont(float px, bool bold) {
        // Callers hold TextLock, since changing the face or size makes the context drop its
        // current scaled font.
        if (!std::isfinite(px) || px <= 0) return false;
        cairo_set_font_face(cr, Fonts::Get().Face(bold));
        cairo_set_font_size(cr, std::min(px, kMaxTextPx));
        return true;
    }
};

Canvas::Canvas(int width, int height) : impl_(std::make_unique<Impl>()) {
    if (UsableSize(width, height))
        impl_->img = Image(width, height);
    else
        Log::Warn("canvas: unusable size " + std::to_string(width) + "x" + std::to_string(height) +
                  ", drawing nothing");
    impl_->Bind();
}

// Bind does the checking: a picture whose pixel count does not match its size is discarded, and
// the canvas then draws nothing.
Canvas::Canvas(Image start) : impl_(std::make_unique<Impl>()) {
    impl_->img = std::move(start);
    impl_->Bind();
}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to destroy
// it. A moved-from canvas has no Impl, so it may just be destroyed or assigned to.
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

int Canvas::width() const {
    return impl_->img.width;
}
int Canvas::height() const {
    return impl_->img.height;
}

void Canvas::Save() {
    cairo_save(impl_->cr);
    ++impl_->saves;
}
void Canvas::Restore() {
    // An unmatched restore would put cairo into a sticky error state; ignore it instead.
    if (impl_->saves == 0) {
        Log::Warn("canvas: restore without save ignored");
        return;
    }
    cairo_restore(impl_->cr);
    --impl_->saves;
}
void Canvas::Translate(float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) cairo_translate(impl_->cr, x, y);
}
void Canvas::Scale(float sx, float sy) {
    // A zero factor would make the matrix impossible to invert, which cairo answers with a lasting
    // error that stops later drawing. Negative factors are allowed and mirror.
    if (sx != 0 && sy != 0 && std::isfinite(sx) && std::isfinite(sy)) cairo_scale(impl_->cr, sx, sy);
}
void Canvas::Rotate(float radians) {
    if (std::isfinite(radians)) cairo_rotate(impl_->cr, radians);
}

void Canvas::NewPath() {
    cairo_new_path(impl_->cr);
}
void Canvas::MoveTo(float x, float y) {
    cairo_move_to(impl_->cr, x, y);
}
void Canvas::LineTo(float x, float y) {
    cairo_line_to(impl_->cr, x, y);
}
void Canvas::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    cairo_curve_to(impl_->cr, x1, y1, x2, y2, x3, y3);
}
void Canvas::Arc(float cx, float cy, float r, float a0, float a1) {
    // Cairo raises the end angle by full turns until it is not below the start, so 3π/2 to 0
    // sweeps a quarter turn. ArcNegative with the same angles goes the other way, through three
    // quarters.
    cairo_arc(impl_->cr, cx, cy, std::max(0.f, r), a0, a1);
}
void Canvas::ArcNegative(float cx, float cy, float r, float a0, float a1) {
    cairo_arc_negative(impl_->cr, cx, cy, std::max(0.f, r), a0, a1);
}
void Canvas::ClosePath() {
    cairo_close_path(impl_->cr);
}
void Canvas::Rectangle(float x, float y, float w, float h) {
    cairo_rectangle(impl_->cr, x, y, w, h);
}

void Canvas::RoundedRect(float x, float y, float w, float h, float radius) {
    cairo_t* cr = impl_->cr;
    // The radius is limited to half the shorter side: a 100x40 box asked for 30 gets 20, which
    // makes its ends half circles. The absolute values keep the upper bound from falling below 0,
    // as std::clamp requires.
    double r = std::clamp(static_cast<double>(radius), 0.0, std::min(std::abs(w), std::abs(h)) / 2.0);
    constexpr double kQuarter = M_PI / 2;
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry) {
    // A zero radius would give the scale below a matrix that cannot be inverted; the path is left
    // as it was.
    if (rx <= 0 || ry <= 0) return;
    cairo_t* cr = impl_->cr;
    // The scale turns a unit circle into the ellipse and is undone at once, so a later stroke
    // keeps an even width instead of being stretched with the shape.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);  // the path keeps its device-space shape
}

void Canvas::SetColor(Color c) {
    cairo_set_source_rgba(impl_->cr, Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a));
}

// The points are fixed in the transform in force at this call, so a later Translate does not move
// the gradient. Without stops it paints nothing.
void Canvas::SetLinearGradient(float x0, float y0, float x1, float y1, const std::vector<ColorStop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(impl_->cr, p);
    // The context took its own reference when the source was set, so this one can go.
    cairo_pattern_destroy(p);
}

void Canvas::SetRadialGradient(float x0, float y0, float r0, float x1, float y1, float r1,
                               const std::vector<ColorStop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x0, y0, std::max(0.f, r0), x1, y1, std::max(0.f, r1));
    AddStops(p, stops);
    cairo_set_source(impl_->cr, p);
    cairo_pattern_destroy(p);
}

void Canvas::SetLineCap(LineCap cap) {
    // Indexed by the enum's value, so the order must stay that of LineCap in the header.
    static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                                 CAIRO_LINE_CAP_SQUARE};
    cairo_set_line_cap(impl_->cr, kCaps[static_cast<int>(cap)]);
}
void Canvas::SetLineJoin(LineJoin join) {
    // Same rule as for the caps: the order follows LineJoin.
    static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                   CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_join(impl_->cr, kJoins[static_cast<int>(join)]);
}
void Canvas::SetDash(const std::vector<float>& pattern, float offset) {
    std::vector<double> d;
    for (float v : pattern)
        if (std::isfinite(v) && v >= 0) d.push_back(v);
    // Cairo rejects an all-zero pattern; treat it as solid.
    bool any = std::any_of(d.begin(), d.end(), [](double v) { return v > 0; });
    // Zero entries switch dashing off in cairo, so {0, 0} and a list with nothing usable both give
    // a solid line.
    if (!any) d.clear();
    cairo_set_dash(impl_->cr, d.data(), static_cast<int>(d.size()), offset);
}

void Canvas::Fill() {
    cairo_fill(impl_->cr);
}
void Canvas::FillPreserve() {
    cairo_fill_preserve(impl_->cr);
}
void Canvas::Stroke(float width) {
    // The width is measured in the transform in force now, not when the path was built: after
    // Scale(2, 2), a width of 3 covers 6 pixels.
    cairo_set_line_width(impl_->cr, std::max(0.f, width));
    cairo_stroke(impl_->cr);
}
void Canvas::StrokePreserve(float width) {
    cairo_set_line_width(impl_->cr, std::max(0.f, width));
    cairo_stroke_preserve(impl_->cr);
}
void Canvas::Paint(float alpha) {
    cairo_paint_with_alpha(impl_->cr, Unit(alpha));
}
void Canvas::Clip() {
    cairo_clip(impl_->cr);
}
void Canvas::ResetClip() {
    // This widens the clip to the whole surface, past clips set before an enclosing Save; the
    // matching Restore brings those back.
    cairo_reset_clip(impl_->cr);
}
void Canvas::SetEvenOddFill(bool evenOdd) {
    cairo_set_fill_rule(impl_->cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}
void Canvas::FillWith(Color c) {
    SetColor(c);
    Fill();
}
// The fill goes first because the edge is centred on the path: with a width of 4, its inner 2
// pixels lie over the fill. The edge colour remains the current paint.
void Canvas::FillAndStroke(Color fill, Color edge, float width) {
    SetColor(fill);
    FillPreserve();
    SetColor(edge);
    Stroke(width);
}
void Canvas::Clear() {
    cairo_t* cr = impl_->cr;
    // Saved so that the clear operator does not stay set and turn later drawing into erasing.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}
void Canvas::EraseFill() {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // This consumes the path, and the restore does not bring it back, because cairo keeps the path
    // outside the saved state.
    cairo_fill(cr);
    cairo_restore(cr);
}

TextMetrics Canvas::MeasureText(const std::string& utf8, float pixelSize, bool bold) const {
    // Stays all zero when the size is unusable.
    TextMetrics m;
    std::lock_guard<std::recursive_mutex> text(TextLock());
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    if (impl_->SetFont(pixelSize, bold)) {
        // Hides the lock's name inside this block; the lock itself is held until the method
        // returns.
        const std::string text = SanitizeUtf8(utf8);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        cairo_text_extents_t te;
        cairo_text_extents(cr, text.c_str(), &te);
        // The advance counts spaces and the ink box does not, so a text of blanks has a width but
        // no inkWidth.
        m.width = static_cast<float>(te.x_advance);
        m.ascent = static_cast<float>(fe.ascent);
        m.descent = static_cast<float>(fe.descent);
        m.inkLeft = static_cast<float>(te.x_bearing);
        m.inkTop = static_cast<float>(te.y_bearing);
        m.inkWidth = static_cast<float>(te.width);
        m.inkHeight = static_cast<float>(te.height);
    }
    cairo_restore(cr);
    return m;
}

void Canvas::DrawText(const std::string& utf8, float x, float baselineY, float pixelSize, bool bold) {
    std::lock_guard<std::recursive_mutex> text(TextLock());
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    if (impl_->SetFont(pixelSize, bold)) {
        cairo_move_to(cr, x, baselineY);
        cairo_show_text(cr, SanitizeUtf8(utf8).c_str());
    }
    cairo_restore(cr);
}

void Canvas::DrawTextCentered(const std::string& utf8, float cx, float cy, float pixelSize, bool bold,
                              float maxWidth) {
    std::lock_guard<std::recursive_mutex> text(TextLock());
    const TextMetrics m = MeasureText(utf8, pixelSize, bold);
    // Blank text and unusable sizes end here, which also keeps the division below away from zero.
    if (m.inkWidth <= 0) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Narrows across and leaves the height alone: ink 200 wide with a maxWidth of 150 is scaled by
    // 0.75. The translation came first, so it shrinks towards cx.
    if (maxWidth > 0 && m.inkWidth > maxWidth) cairo_scale(cr, maxWidth / m.inkWidth, 1.0);
    // Moves the middle of the ink box to the origin. With inkLeft 2, inkWidth 40, inkTop -20 and
    // inkHeight 20, the pen starts at (-22, 10) and the ink spans -20 to 20 across and -10 to 10
    // down.
    DrawText(utf8, -(m.inkLeft + m.inkWidth / 2), -(m.inkTop + m.inkHeight / 2), pixelSize, bold);
    cairo_restore(cr);
}

void Canvas::TextPath(const std::string& utf8, float x, float baselineY, float pixelSize, bool bold) {
    cairo_t* cr = impl_->cr;
    // Tested up front because the result of SetFont is not looked at below; an unusable size would
    // otherwise outline the text in the previous font.
    if (!std::isfinite(pixelSize) || pixelSize <= 0) return;
    std::lock_guard<std::recursive_mutex> text(TextLock());
    // The font is part of the saved state, but the path is not: set, outline, then put the old font back.
    cairo_font_face_t* oldFace = cairo_font_face_reference(cairo_get_font_face(cr));
    cairo_matrix_t oldMatrix;
    // The font matrix holds the size, which SetFont overwrites.
    cairo_get_font_matrix(cr, &oldMatrix);
    impl_->SetFont(pixelSize, bold);
    cairo_move_to(cr, x, baselineY);
    cairo_text_path(cr, SanitizeUtf8(utf8).c_str());
    cairo_set_font_face(cr, oldFace);
    cairo_set_font_matrix(cr, &oldMatrix);
    // Gives back the extra reference that kept the old face alive while another was set.
    cairo_font_face_destroy(oldFace);
}

void Canvas::DrawImage(const Image& img, float x, float y, float w, float h, float alpha) {
    // Cairo reads width times height pixels through the pointer, so the buffer must really hold
    // that many.
    if (img.Empty() || img.pixels.size() != static_cast<size_t>(img.width) * img.height) return;
    // Written as a negation so that NaN is refused too.
    if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    // Cairo only reads from a source surface, so lending it the const pixels is safe.
    cairo_surface_t* src = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.pixels.data())), CAIRO_FORMAT_ARGB32,
        img.width, img.height, img.width * 4);
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here on units are picture pixels: a picture 100 wide drawn into w = 50 gets a factor of
    // 0.5.
    cairo_scale(cr, w / img.width, h / img.height);
    cairo_rectangle(cr, 0, 0, img.width, img.height);
    // Needed because the padded source below has no end: without the clip, the picture's edge
    // pixels would be smeared over the rest of the canvas.
    cairo_clip(cr);
    // Extend and filter belong to the pattern created here, so they have to be set after it.
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // no fading at the scaled edges
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, Unit(alpha));
    cairo_restore(cr);
    // The restore has already dropped the context's hold on the source, so nothing keeps pointing
    // into img after the return.
    cairo_surface_destroy(src);
}

const Image& Canvas::image() {
    // Cairo may hold back drawing until a flush. The returned reference is to the live picture, so
    // later drawing shows in it and TakeImage empties it.
    if (impl_->surface) cairo_surface_flush(impl_->surface);
    return impl_->img;
}

Image Canvas::TakeImage() {
    // The order matters: cairo must let go before the pixels move out. Bind then attaches a
    // zero-sized surface, so the canvas can still be called, but its transform, paint, clip and
    // open saves are gone.
    impl_->Unbind();
    Image out = std::move(impl_->img);
    impl_->img = Image();
    impl_->Bind();
    return out;
}

}  // namespace plat
