#include "platform/backends/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/backends/sdl/SdlKeys.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/WindowFit.h"
#include "platform/backends/sdl/X11Guard.h"
#include "platform/backends/sdl/X11Present.h"

namespace plat {
namespace {
constexpr const char* kNoDisplay = "no display: use --headless";

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without a sound card ALSA prints its own lines while SDL tries it; the other drivers (a sound server,
// else silence) are all that can work then.
void SkipAlsaWithoutCards() {
    if (Set("SDL_AUDIODRIVER")) return;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,dummy");
}
}  // namespace

SdlWindowBackend::SdlWindowBackend() : waitedEvent_(std::make_unique<SDL_Event>()) {}

SdlWindowBackend::~SdlWindowBackend() {
    QuitSignals::SetWaker({});
    renderer_.reset();
    if (present_) Log::Info("Window present: " + present_->WaitSummary());
    present_.reset();
    if (image_) SDL_FreeSurface(image_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::Prepare(int& width, int& height, bool exact, std::string& warning,
                               std::string& error) {
    // Asked for nothing in particular, SDL would end up on an invisible off-screen window.
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        error = kNoDisplay;
        return false;
    }
    // Frames are drawn on the CPU into the window's own surface; a GL framebuffer would pull in Mesa for
    // nothing here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM are ours
    SkipAlsaWithoutCards();
    if (!videoUp_) {
        InstallX11Guard();  // first: SDL keeps the handler it finds and puts it back when it closes
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        videoUp_ = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
        error = kNoDisplay;
        return false;
    }
    // The window's image is made now, its pages faulting in beside while the game gets ready to open it.
    const bool x11 = !std::strcmp(driver, "x11");
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        if (x11) X11Present::MakeImageAhead(width, height);
        return true;
    }
    const DisplayArea usable{bounds.x, bounds.y, bounds.w, bounds.h};
    if (exact) {
        warning = SizeWarning(usable, width, height);
    } else {
        const WindowPlace place = FitWindow(usable, width, height);
        width = place.w;
        height = place.h;
        x_ = place.x;
        y_ = place.y;
        placed_ = true;
    }
    if (x11) X11Present::MakeImageAhead(width, height);
    return true;
}

bool SdlWindowBackend::Init(int width, int height, std::string& error) {
    if (!videoUp_) {
        std::string warning;
        if (!Prepare(width, height, true, warning, error)) return false;
    }
    window_ = SDL_CreateWindow("Solitaire", placed_ ? x_ : SDL_WINDOWPOS_CENTERED,
                               placed_ ? y_ : SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 120, 120);
    w_ = width;
    h_ = height;
    SDL_GetWindowSize(window_, &w_, &h_);
    std::string why;
    present_ = X11Present::Open(window_, w_, h_, why);
    if (present_ && TakeImage()) {
        Log::Info("Window present: our own MIT-SHM image, put without waiting for the server");
    } else {
        present_.reset();
        X11Present::LetGoOfImageAhead();
        Log::Info("Window present: SDL's window surface (" + why + ")");
        if (!TakeSurface()) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        rate_ = mode.refresh_rate;
    // A signal wakes the event wait with a quit, as closing the window would.
    QuitSignals::SetWaker([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    return true;
}

// The window's surface is only good until its size changes: after that SDL wants it taken again.
bool SdlWindowBackend::TakeSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    DrawInto(surface, true);
    return true;
}

// A new renderer for the frames' pixels; a size other than the last one is a resize for the game.
void SdlWindowBackend::DrawInto(SDL_Surface* target, bool warm) {
    renderer_ = std::make_unique<SdlRenderer>(target, warm);
    drawn_ = false;
    if (target->w != w_ || target->h != h_) {
        w_ = target->w;
        h_ = target->h;
        resized_ = true;
    }
}

// The present's image, as made for the window's present size, handed to a new renderer.
bool SdlWindowBackend::TakeImage() {
    renderer_.reset();
    if (image_) SDL_FreeSurface(image_);
    image_ = SDL_CreateRGBSurfaceWithFormatFrom(present_->pixels(), present_->width(), present_->height(), 32,
                                                present_->pitch(), SDL_PIXELFORMAT_RGB888);
    if (!image_) return false;
    DrawInto(image_, false);  // the present warms its image itself, from the moment it is made
    return true;
}

// An X call of the present failed (or it could not follow a resize): SDL's surface from now on, with
// the last scene drawn whole into it.
void SdlWindowBackend::UseWindowSurface(const std::string& why) {
    Log::Info("Window present: SDL's window surface from now on (" + why + ")");
    renderer_.reset();
    present_.reset();
    if (image_) SDL_FreeSurface(image_);
    image_ = nullptr;
    if (!TakeSurface()) {
        Log::Warn(std::string("Cannot draw into the window: ") + SDL_GetError());
        return;
    }
    if (!lastScene_) return;  // the first frame comes whole
    renderer_->Render(*lastScene_);
    drawn_ = SDL_UpdateWindowSurface(window_) == 0;
}

bool SdlWindowBackend::TakeResize(int& width, int& height) {
    if (!resized_) return false;
    resized_ = false;
    width = w_;
    height = h_;
    return true;
}

void SdlWindowBackend::PollEvents(Input& input, bool& quit) {
    if (QuitSignals::Requested() || X11WindowGone()) quit = true;
    if (waited_) {
        waited_ = false;
        Handle(*waitedEvent_, input, quit);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, quit);
}

void SdlWindowBackend::Handle(const SDL_Event& e, Input& input, bool& quit) {
    {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                // Uncovered: the image still holds the whole last frame, only the window lost it. Before
                // the first frame into a new image there is nothing to show (the frame comes whole).
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED && renderer_ && drawn_) {
                    if (present_ && !present_->PutAll()) UseWindowSurface(present_->error());
                    if (!present_) SDL_UpdateWindowSurface(window_);
                }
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

void SdlWindowBackend::Resized() {
    if (present_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        renderer_.reset();  // it may be warming the old image
        if (present_->Resize(w, h) && TakeImage()) return;
        UseWindowSurface(present_->failed() ? present_->error() : "no surface for the new size");
        return;
    }
    if (!TakeSurface()) Log::Warn(std::string("Cannot draw into the resized window: ") + SDL_GetError());
}

void SdlWindowBackend::Render(Scene& scene) {
    lastScene_ = &scene;
    // The server may still be reading the last frame out of the image: that wait is this frame's.
    if (present_) {
        present_->WaitIdle();
        if (present_->failed()) UseWindowSurface(present_->error());
    }
    if (renderer_) renderer_->Render(scene);
}

uint64_t SdlWindowBackend::recomposedPixels() const {
    return renderer_ ? renderer_->damagePixels() : 0;
}

// Only the rectangles the compositor recomposed go to the window; the rest of it already shows them.
int SdlWindowBackend::ShowDamage() {
    const auto& damage = renderer_ ? renderer_->damage() : std::vector<PixelRect>{};
    if (damage.size() == 1 && damage[0] == PixelRect{0, 0, w_, h_}) return SDL_UpdateWindowSurface(window_);
    rects_.clear();
    for (const PixelRect& r : damage) rects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (rects_.empty()) return 0;
    return SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlWindowBackend::Present() {
    if (!renderer_) return;
    if (present_) {
        drawn_ = present_->Put(renderer_->damage());
        if (!drawn_) UseWindowSurface(present_->error());
        return;
    }
    drawn_ = ShowDamage() == 0;
    if (drawn_) return;
    // Most often the surface went stale with a change of size: take it again and show the frame anew.
    if (TakeSurface() && lastScene_) {
        renderer_->Render(*lastScene_);
        drawn_ = SDL_UpdateWindowSurface(window_) == 0;
        if (drawn_) return;
    }
    if (!presentWarned_) Log::Warn(std::string("Cannot show the frame: ") + SDL_GetError());
    presentWarned_ = true;
}

bool SdlWindowBackend::ReadPixels(Image& out) {
    if (present_) present_->WaitIdle();  // a new image may still be warming
    return renderer_ && renderer_->ReadPixels(w_, h_, out);
}

void SdlWindowBackend::WaitForEvents(double timeoutSeconds) {
    const double ms = std::ceil(timeoutSeconds * 1000.0);
    // A real event to fill: with a null one SDL 2.26 piles up its own events on drivers without a
    // native wait. The event is handled first by the next poll.
    waited_ = SDL_WaitEventTimeout(waitedEvent_.get(), ms > 3600000.0 ? 3600000 : static_cast<int>(ms)) == 1;
}

}  // namespace plat
