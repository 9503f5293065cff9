#pragma once
// The desktop window: SDL2 showing frames drawn on the CPU; the mouse (and touch, which SDL turns into
// mouse events) is the one finger, Escape and the Android back key are the device back key.
#include <memory>

#include "platform/Backend.h"

struct SDL_Window;

namespace plat {

class SdlRenderer;

class SdlWindowBackend : public Backend {
  public:
    SdlWindowBackend();
    ~SdlWindowBackend() override;
    bool Init(int width, int height, std::string& error) override;
    void PollEvents(Input& input, bool& quit) override;
    void Render(Scene& scene) override;
    void Present() override;
    bool ReadPixels(Image& out) override;
    void WaitForEvents(double timeoutSeconds) override;
    double DisplayRate() const override { return rate_; }
    bool headless() const override { return false; }

  private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    int w_ = 0, h_ = 0;
    double rate_ = 60.0;
    bool mouseDown_ = false;
};

}  // namespace plat
