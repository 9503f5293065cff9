#pragma once
// What a front end provides to the loop: events in, frames out, and a way to sleep until input.
#include <cstdint>
#include <string>

#include "platform/render/Image.h"

namespace plat {

class Input;
class Scene;

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool Init(int width, int height, std::string& error) = 0;
    // Moves pending events into the input queue; sets quit when the window was closed.
    virtual void PollEvents(Input& input, bool& quit) = 0;
    virtual void Render(Scene& scene) = 0;  // draws the scene into the back buffer
    // Pixels the last Render recomposed (only what changed is); 0 means there is nothing to present.
    virtual uint64_t recomposedPixels() const { return 0; }
    virtual void Present() = 0;
    virtual bool ReadPixels(Image& out) = 0;  // the back buffer, before presenting
    // Sleeps until an event arrives or the timeout (seconds) passes.
    virtual void WaitForEvents(double timeoutSeconds) = 0;
    // A new size of the window since the last call (it was resized); false when there is none.
    virtual bool TakeResize(int& width, int& height) { return false; }
    // The loop moved to a new screen size: a backend drawing off screen makes its buffer that size.
    virtual void Resize(int width, int height) {}
    virtual double DisplayRate() const { return 60.0; }
    virtual bool headless() const = 0;
};

}  // namespace plat
