#pragma once
// No window: virtual time, no events of its own (the control feeds the input queue), and frames drawn
// in software into a memory surface only when someone asks for them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/render/PixelMemory.h"

struct SDL_Surface;

namespace plat {

class SdlRenderer;

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    bool Init(int width, int height, std::string& error) override;
    void PollEvents(Input&, bool&) override {}
    void Render(Scene& scene) override;
    uint64_t recomposedPixels() const override;
    void Present() override {}
    bool ReadPixels(Image& out) override;
    void WaitForEvents(double) override {}
    void Resize(int width, int height) override;
    bool headless() const override { return true; }

  private:
    std::vector<uint32_t, PixelAllocator<uint32_t, kFrameOffset>> frame_;  // the surface's pixels
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    int w_ = 0, h_ = 0;
};

}  // namespace plat
