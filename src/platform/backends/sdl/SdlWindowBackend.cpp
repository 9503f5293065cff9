#include "platform/backends/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/Input.h"
#include "platform/backends/sdl/SdlKeys.h"
#include "platform/backends/sdl/SdlRenderer.h"

namespace plat {

SdlWindowBackend::SdlWindowBackend() = default;

SdlWindowBackend::~SdlWindowBackend() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowBackend::Init(int width, int height, std::string& error) {
    // Frames are drawn on the CPU into the window's own surface; a GL framebuffer would pull in Mesa for
    // nothing here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow("Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(surface);
    w_ = width;
    h_ = height;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        rate_ = mode.refresh_rate;
    return true;
}

void SdlWindowBackend::PollEvents(Input& input, bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                    mouseDown_ = true;
                    input.QueueFinger({FingerEvent::Down, {float(e.button.x), float(e.button.y)}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_)
                    input.QueueFinger({FingerEvent::Move, {float(e.motion.x), float(e.motion.y)}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    input.QueueFinger({FingerEvent::Up, {float(e.button.x), float(e.button.y)}});
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) input.QueueKey(KeyName(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
}

void SdlWindowBackend::Render(Scene& scene) {
    renderer_->Render(scene);
}
void SdlWindowBackend::Present() {
    SDL_UpdateWindowSurface(window_);
}
bool SdlWindowBackend::ReadPixels(Image& out) {
    return renderer_->ReadPixels(w_, h_, out);
}

void SdlWindowBackend::WaitForEvents(double timeoutSeconds) {
    const double ms = std::ceil(timeoutSeconds * 1000.0);
    SDL_WaitEventTimeout(nullptr, ms > 3600000.0 ? 3600000 : static_cast<int>(ms));
}

}  // namespace plat
