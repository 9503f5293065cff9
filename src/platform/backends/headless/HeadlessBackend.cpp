#include "platform/backends/headless/HeadlessBackend.h"

#include <SDL.h>

#include "platform/backends/sdl/SdlRenderer.h"

namespace plat {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::Init(int width, int height, std::string& error) {
    w_ = width;
    h_ = height;
    return true;  // the surface is made on the first frame that is asked for
}

void HeadlessBackend::Resize(int width, int height) {
    if (width == w_ && height == h_) return;
    w_ = width;
    h_ = height;
    renderer_.reset();  // the next frame asked for makes a surface of the new size
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void HeadlessBackend::Render(Scene& scene) {
    if (!surface_) {
        // Our own page-placed pixels rather than SDL's allocation, which sits wherever malloc puts it.
        frame_.assign(static_cast<size_t>(w_) * h_, 0u);
        surface_ =
            SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return;
        renderer_ = std::make_unique<SdlRenderer>(surface_);
    }
    if (renderer_) renderer_->Render(scene);
}

uint64_t HeadlessBackend::recomposedPixels() const {
    return renderer_ ? renderer_->damagePixels() : 0;
}

bool HeadlessBackend::ReadPixels(Image& out) {
    return renderer_ && renderer_->ReadPixels(w_, h_, out);
}

}  // namespace plat
