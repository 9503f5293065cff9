#pragma once
// Puts frames drawn by the compositor on an SDL surface (a window's or a memory one): straight into its
// pixels when the layout matches, through one conversion otherwise.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Scene.h"
#include "platform/backends/sdl/PageWarmer.h"
#include "platform/render/Compositor.h"
#include "platform/render/Image.h"

namespace plat {

class SdlRenderer {
  public:
    // `warm`: touches the surface's memory on a few workers first, so the first frame does not take its
    // page faults (a window's fresh surface; a memory one we made is already touched, and the X11
    // present's image is warmed as it is made).
    explicit SdlRenderer(SDL_Surface* target, bool warm = false);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(Scene& scene);
    // Reads the surface into an image (before presenting).
    bool ReadPixels(int w, int h, Image& out);
    size_t CachedCount() const { return compositor_.CachedCount(); }
    // What the last Render recomposed: the rectangles to present.
    const std::vector<PixelRect>& damage() const { return compositor_.damage(); }
    uint64_t damagePixels() const { return compositor_.damagePixels(); }

  private:
    bool Direct() const;

    SDL_Surface* target_;
    PageWarmer warm_;  // finished before the first frame is drawn
    Compositor compositor_;
    std::vector<uint32_t> frame_;  // used only when the surface's layout is not ours
};

}  // namespace plat
