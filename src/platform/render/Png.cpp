/*
 * Moves pictures between memory and PNG files through cairo, whose ARGB32 layout the pixel buffers
 * share, so surfaces are laid straight over them without a copy. Writing unpacks a packed picture
 * first; reading redraws what cairo decoded into a fresh buffer. Both report failure by returning
 * false, and the side limit holds in both directions.
 */
#include "platform/render/Png.h"

#include <cairo.h>

#include <string>
#include <utility>

#include "platform/Log.h"

namespace plat {

namespace {
// At the limit a square picture takes 16384 * 16384 * 4 bytes = 1 GiB, and its row stride, 65536,
// still fits an int.
constexpr int kMaxPngSide = 16384;  // refuse absurd pictures rather than allocate gigabytes
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.packed && !image.Empty()) {
        Image plain(image.width, image.height);
        for (int y = 0; y < image.height; ++y)
            image.packed->Unpack(y, plain.pixels.data() + static_cast<size_t>(y) * image.width);
        return WritePng(plain, path);
    }
    // Cairo is handed a bare pointer and trusts the sizes, so a buffer that doesn't match width *
    // height must stop here.
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height ||
        image.width > kMaxPngSide || image.height > kMaxPngSide)
        return false;
    // Cairo only reads the pixels while writing.
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
        image.width, image.height, image.width * 4);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) Log::Warn("png: could not write " + path);
    return ok;
}

bool ReadPng(const std::string& path, Image& out) {
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not null, so the status is what tells.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        Log::Warn("png: could not read " + path + ": " +
                  cairo_status_to_string(cairo_surface_status(loaded)));
        cairo_surface_destroy(loaded);
        return false;
    }
    const int w = cairo_image_surface_get_width(loaded);
    const int h = cairo_image_surface_get_height(loaded);
    if (w <= 0 || h <= 0 || w > kMaxPngSide || h > kMaxPngSide) {
        Log::Warn("png: " + path + " has an unusable size " + std::to_string(w) + "x" + std::to_string(h));
        cairo_surface_destroy(loaded);
        return false;
    }
    // Paint whatever format cairo chose (RGB24, A8, ...) onto our ARGB32 layout.
    Image img(w, h);
    // The surface borrows img's pixels, so it must be destroyed before img is moved out.
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(img.pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(target);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(loaded);
    // On any failure out keeps its earlier picture.
    if (ok) out = std::move(img);
    return ok;
}

}  // namespace plat
