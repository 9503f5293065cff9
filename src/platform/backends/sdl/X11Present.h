#pragma once
// Frames shown in an X11 window without waiting for the server. SDL's window surface puts the frame and
// then waits a whole round trip, the server's copy included, on every frame. Here the frame is drawn
// into a shared-memory image of our own (MIT-SHM) that the server reads itself: a put is sent and the
// call returns at once. The image is the one buffer the compositor draws into, so the next frame's
// drawing first waits until the server has read the last put; by then it almost always has.
//
// Everything on our own connection to the server: the completion events and the errors of the puts are
// ours alone, never taken off SDL's queue. Builds without X11 or Xext have none of it: Open says why.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Damage.h"

struct SDL_Window;

namespace plat {

class X11Present {
  public:
    // Null, with the reason in `why`, when the window is not an X11 one, the server has no MIT-SHM or
    // cannot reach our memory (a remote display), or its pixels are not 32-bit XRGB.
    static std::unique_ptr<X11Present> Open(SDL_Window* window, int width, int height, std::string& why);
    // Makes the shared memory of an image of this size beside, ahead of the window (its pages take some
    // milliseconds to fault in, which the first frame would otherwise wait for): the image Open makes
    // takes it if the size is the same. Nothing without MIT-SHM; let go of at exit if never taken.
    static void MakeImageAhead(int width, int height);
    static void LetGoOfImageAhead();  // the window will not use MIT-SHM
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // The window has a new size: the image is made again at that size (its pixels undefined).
    bool Resize(int width, int height);
    // Until the server has read the last put (the frame's drawing may then write into the image).
    void WaitIdle();
    // Sends the rectangles of the image to the window and returns without waiting.
    bool Put(const std::vector<PixelRect>& rects);
    bool PutAll();  // the whole window: its first frame, or uncovered

    // The image the frames are drawn into: XRGB, `pitch` bytes a row.
    uint32_t* pixels() const;
    int pitch() const;
    int width() const;
    int height() const;
    // Set once a call to the server failed: the window falls back to SDL's surface.
    bool failed() const;
    const std::string& error() const;
    // One line on how often the drawing of a frame had to wait for the server, and how long.
    std::string WaitSummary() const;

    struct State;

  private:
    explicit X11Present(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace plat
