#pragma once
// The browser page: frames go into a canvas (only the rectangles that changed), touches and the mouse
// are the one finger, Escape and the back gesture are the back key. The canvas has the window's real
// pixel size (device pixels, not CSS pixels) and follows resizes and rotation.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/render/Compositor.h"

namespace plat {

class WebBackend : public Backend {
  public:
    // The size the page can give the game now, in device pixels: the whole window when it is portrait,
    // the widest 9:16 strip of it otherwise.
    static void PageSize(int& width, int& height);
    // The page's clock moves only through the control (?virtual-time), as a headless game's does.
    static bool VirtualTime();

    bool Init(int width, int height, std::string& error) override;
    void PollEvents(Input& input, bool& quit) override;
    void Render(Scene& scene) override;
    uint64_t recomposedPixels() const override { return compositor_.damagePixels(); }
    void Present() override;
    bool ReadPixels(Image& out) override;
    void WaitForEvents(double) override {}
    bool TakeResize(int& width, int& height) override;
    void Resize(int width, int height) override;
    bool headless() const override { return false; }

  private:
    Compositor compositor_;
    std::vector<uint32_t> frame_;  // the compositor's ARGB frame
    std::vector<uint32_t> rgba_;   // the canvas's byte order, refreshed where the frame changed
    int w_ = 0, h_ = 0;
    bool wholeFrame_ = true;  // the canvas is new: the next present copies everything
};

}  // namespace plat
