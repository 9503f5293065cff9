#pragma once
// The desktop window: SDL2 showing frames drawn on the CPU; the mouse (and touch, which SDL turns into
// mouse events) is the one finger, Escape and the Android back key are the device back key. The window
// fits the display, can be resized, and reports every new size to the loop. On X11 the frames are put
// through X11Present without waiting for the server; elsewhere through SDL's window surface.
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct SDL_Window;
union SDL_Event;
struct SDL_Rect;
struct SDL_Surface;

namespace plat {

class Scene;
class SdlRenderer;
class X11Present;

class SdlWindowBackend : public Backend {
  public:
    SdlWindowBackend();
    ~SdlWindowBackend() override;
    // Before the window opens: connects to the display (false with "no display: use --headless" when
    // there is none) and settles the window size. Unless `exact`, width and height become the size that
    // fits the display; an exact size that does not suit it gives a one-line `warning`.
    bool Prepare(int& width, int& height, bool exact, std::string& warning, std::string& error);
    bool Init(int width, int height, std::string& error) override;
    void PollEvents(Input& input, bool& quit) override;
    void Render(Scene& scene) override;
    uint64_t recomposedPixels() const override;
    void Present() override;
    bool ReadPixels(Image& out) override;
    void WaitForEvents(double timeoutSeconds) override;
    bool TakeResize(int& width, int& height) override;
    double DisplayRate() const override { return rate_; }
    bool headless() const override { return false; }

  private:
    bool TakeSurface();
    bool TakeImage();
    void DrawInto(SDL_Surface* target, bool warm);
    void UseWindowSurface(const std::string& why);
    void Resized();
    int ShowDamage();
    void Handle(const SDL_Event& e, Input& input, bool& quit);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    // On X11 the frames go through our own shared image, put without waiting for the server; null on
    // SDL's window surface (no X11, no MIT-SHM, a remote display, or after an X call failed).
    std::unique_ptr<X11Present> present_;
    SDL_Surface* image_ = nullptr;  // the present's pixels, as a surface for the renderer
    Scene* lastScene_ = nullptr;    // what was drawn last, to draw again into a new surface
    bool videoUp_ = false;
    bool placed_ = false;  // Prepare chose the place
    int x_ = 0, y_ = 0;
    int w_ = 0, h_ = 0;
    bool resized_ = false;  // a new size the loop has not taken yet
    bool drawn_ = false;    // a frame was shown from the present image or surface
    bool presentWarned_ = false;
    double rate_ = 60.0;
    std::vector<SDL_Rect> rects_;  // reused by every present
    bool mouseDown_ = false;
    bool waited_ = false;                     // the event wait took an event off the queue
    std::unique_ptr<SDL_Event> waitedEvent_;  // which the next poll handles first
};

}  // namespace plat
