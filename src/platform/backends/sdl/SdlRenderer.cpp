#include "platform/backends/sdl/SdlRenderer.h"

#include "platform/Log.h"

namespace plat {

SdlRenderer::SdlRenderer(SDL_Surface* target, bool warm) : target_(target) {
    // A fresh window surface is untouched shared memory: writing a frame the first time faults every page
    // in (milliseconds at 1080x1920). One write a page does it while the game is still being built.
    if (!warm || !target_ || SDL_MUSTLOCK(target_)) return;
    warm_.Start(target_->pixels, static_cast<size_t>(target_->pitch) * target_->h);
}

SdlRenderer::~SdlRenderer() = default;

// ARGB, or XRGB whose unused byte may take our alpha: either way our pixels can go straight in.
bool SdlRenderer::Direct() const {
    const uint32_t f = target_->format->format;
    return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && target_->pitch % 4 == 0;
}

void SdlRenderer::Render(Scene& scene) {
    if (!target_) return;
    warm_.Finish();
    const int w = target_->w, h = target_->h;
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return;
    if (Direct()) {
        compositor_.Render(scene, {static_cast<uint32_t*>(target_->pixels), w, h, target_->pitch / 4});
    } else {
        frame_.resize(static_cast<size_t>(w) * h);
        compositor_.Render(scene, {frame_.data(), w, h, w});
        if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, frame_.data(), w * 4, target_->format->format,
                              target_->pixels, target_->pitch) != 0) {
            static bool warned = false;
            if (!warned) Log::Warn(std::string("Cannot show the frame: ") + SDL_GetError());
            warned = true;
        }
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

bool SdlRenderer::ReadPixels(int w, int h, Image& out) {
    if (!target_ || w != target_->w || h != target_->h) return false;
    warm_.Finish();
    out = Image(w, h);
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    const int rc = SDL_ConvertPixels(w, h, target_->format->format, target_->pixels, target_->pitch,
                                     SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4);
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    if (rc != 0) return false;
    for (auto& p : out.pixels) p |= 0xFF000000u;  // the frame is opaque
    return true;
}

}  // namespace plat
