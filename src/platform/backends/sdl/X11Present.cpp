#include "platform/backends/sdl/X11Present.h"

#include <algorithm>
#include <chrono>

#ifdef SOLITAIRE_XSHM
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/backends/sdl/PageWarmer.h"
#include "platform/backends/sdl/X11Guard.h"
#endif

namespace plat {

#ifdef SOLITAIRE_XSHM

namespace {
// A put the server has not finished in this long is taken as a failure of the present, not waited out.
constexpr int kPutTimeoutMs = 2000;

// A segment made before the window for its first image, its pages warming meanwhile. Not yet marked for
// removal (the server has not attached it): one never taken is removed at exit.
struct AheadSegment {
    int shmid = -1;
    void* at = nullptr;
    size_t size = 0;
    PageWarmer warm;

    void Release() {
        warm.Finish();
        if (at) shmdt(at);
        if (shmid >= 0) shmctl(shmid, IPC_RMID, nullptr);
        shmid = -1;
        at = nullptr;
        size = 0;
    }
    ~AheadSegment() { Release(); }
};

AheadSegment& Ahead() {
    static AheadSegment ahead;
    return ahead;
}

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

struct X11Present::State {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    unsigned long lastPut = 0;  // the request number of the last put sent
    bool pending = false;       // the server may still be reading it
    bool failed = false;
    std::string error;
    uint64_t puts = 0, waits = 0;
    int64_t waitedUs = 0, longestUs = 0;
    // The fresh segment's pages, faulted in beside while the server attaches it and the game is built.
    PageWarmer warm;

    void Fail(const std::string& why) {
        if (!failed) error = why;
        failed = true;
    }

    // Errors come in as the server's answers are read; any on our connection ends this present.
    bool CheckErrors() {
        if (const int code = TakeX11PresentError()) {
            char text[128] = {};
            XGetErrorText(display, code, text, sizeof text);
            Fail(std::string("X error ") + text);
        }
        return !failed;
    }

    void ReleaseImage() {
        warm.Finish();
        if (!image) return;
        if (attached) XShmDetach(display, &segment);
        attached = false;
        if (segment.shmaddr) shmdt(segment.shmaddr);
        segment = {};
        image->data = nullptr;  // shared memory, not Xlib's to free
        XDestroyImage(image);
        image = nullptr;
    }

    bool MakeImage(int w, int h) {
        image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment, w, h);
        if (!image) {
            Fail("the server made no shared image");
            return false;
        }
        if (image->bits_per_pixel != 32 || image->bytes_per_line % 4 != 0 ||
            image->byte_order != (std::endian::native == std::endian::little ? LSBFirst : MSBFirst)) {
            Fail("the server's pixels are not 32-bit XRGB");
            ReleaseImage();
            return false;
        }
        const size_t size = static_cast<size_t>(image->bytes_per_line) * image->height;
        void* at = nullptr;
        if (AheadSegment& ahead = Ahead(); ahead.at && ahead.size == size) {
            segment.shmid = ahead.shmid;
            at = ahead.at;
            warm.TakeFrom(ahead.warm);
            ahead.shmid = -1;
            ahead.at = nullptr;
        } else {
            ahead.Release();  // made for another size: the window did not get the one asked for
            segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
            if (segment.shmid < 0) {
                Fail(std::string("no shared memory: ") + std::strerror(errno));
                ReleaseImage();
                return false;
            }
            at = shmat(segment.shmid, nullptr, 0);
            if (at == reinterpret_cast<void*>(-1)) {
                Fail(std::string("no shared memory: ") + std::strerror(errno));
                shmctl(segment.shmid, IPC_RMID, nullptr);
                ReleaseImage();
                return false;
            }
            warm.Start(at, size);
        }
        segment.shmaddr = image->data = static_cast<char*>(at);
        segment.readOnly = True;  // the server only reads it
        attached = XShmAttach(display, &segment);
        // The one round trip: a server that cannot reach our memory (a remote one) refuses the attach,
        // and that must be known before the first frame.
        XSync(display, False);
        // Marked for removal at once: the segment goes when both sides let go, even after a kill -9.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (!attached || !CheckErrors()) {
            attached = false;
            if (!failed) Fail("the server did not take the shared memory");
            ReleaseImage();
            return false;
        }
        return true;
    }

    void Wait() {
        warm.Finish();  // the first frame into a new image waits for its pages here
        if (!pending || failed) return;
        const int64_t from = NowMicros();
        bool waited = false;
        while (true) {
            // Only completion events come on this connection; reading them moves the last request the
            // server is known to have handled. An error for the put (the window gone) moves it too.
            while (QLength(display) > 0) {
                XEvent e;
                XNextEvent(display, &e);
            }
            if (LastKnownRequestProcessed(display) >= lastPut || X11WindowGone() || !CheckErrors()) break;
            if (XEventsQueued(display, QueuedAfterReading) > 0) continue;
            if (LastKnownRequestProcessed(display) >= lastPut) break;
            waited = true;
            const int left = kPutTimeoutMs - static_cast<int>((NowMicros() - from) / 1000);
            if (left <= 0) {
                Fail("the server did not read a frame in 2 s");
                break;
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            if (poll(&fd, 1, left) < 0 && errno != EINTR) {
                Fail(std::string("waiting for the server: ") + std::strerror(errno));
                break;
            }
        }
        pending = false;
        if (waited) {
            const int64_t us = NowMicros() - from;
            ++waits;
            waitedUs += us;
            longestUs = std::max(longestUs, us);
        }
    }

    bool Put(const PixelRect* rects, size_t count) {
        if (failed || !image) return false;
        const PixelRect whole{0, 0, image->width, image->height};
        size_t lastShown = count;  // the last rectangle with pixels in the window
        for (size_t i = 0; i < count; ++i)
            if (!rects[i].Intersect(whole).Empty()) lastShown = i;
        if (lastShown == count) return CheckErrors();
        for (size_t i = 0; i <= lastShown; ++i) {
            const PixelRect r = rects[i].Intersect(whole);
            if (r.Empty()) continue;
            // Requests are handled in order: the completion of the last put says all of them are read.
            XShmPutImage(display, window, gc, image, r.x0, r.y0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0,
                         i == lastShown ? True : False);
        }
        lastPut = NextRequest(display) - 1;
        pending = true;
        ++puts;
        XFlush(display);
        return CheckErrors();
    }
};

void X11Present::MakeImageAhead(int width, int height) {
    AheadSegment& ahead = Ahead();
    ahead.Release();
    if (width <= 0 || height <= 0) return;
    // A 32-bit ZPixmap's rows are padded to 32 bits: width * 4 bytes, what the image will ask for.
    const size_t size = static_cast<size_t>(width) * 4 * height;
    ahead.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (ahead.shmid < 0) return;
    void* at = shmat(ahead.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        ahead.Release();
        return;
    }
    ahead.at = at;
    ahead.size = size;
    ahead.warm.Start(at, size);
}

void X11Present::LetGoOfImageAhead() {
    Ahead().Release();
}

std::unique_ptr<X11Present> X11Present::Open(SDL_Window* window, int width, int height, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        why = std::string("no window information: ") + SDL_GetError();
        return nullptr;
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        why = "not an X11 window";
        return nullptr;
    }
    // The window must exist on the server before another connection names it.
    XSync(info.info.x11.display, False);
    auto s = std::make_unique<State>();
    s->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!s->display) {
        why = "cannot open a second connection to the X server";
        return nullptr;
    }
    WatchX11PresentDisplay(s->display);
    s->window = info.info.x11.window;
    std::unique_ptr<X11Present> present(new X11Present(std::move(s)));
    State& st = *present->s_;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    XWindowAttributes attributes{};
    if (!XShmQueryVersion(st.display, &major, &minor, &pixmaps)) {
        why = "the X server has no MIT-SHM";
        return nullptr;
    }
    if (!XGetWindowAttributes(st.display, st.window, &attributes) || !st.CheckErrors()) {
        why = "cannot read the window's attributes";
        return nullptr;
    }
    const Visual* v = attributes.visual;
    // Depth 24 only: a 32-bit visual would take the byte the compositor leaves as alpha.
    if (attributes.depth != 24 || !v || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF) {
        why = "the window's pixels are not 24-bit RGB";
        return nullptr;
    }
    st.visual = attributes.visual;
    st.depth = attributes.depth;
    st.gc = XCreateGC(st.display, st.window, 0, nullptr);
    if (!st.MakeImage(width, height)) {
        why = st.error;
        return nullptr;
    }
    return present;
}

X11Present::X11Present(std::unique_ptr<State> state) : s_(std::move(state)) {}

X11Present::~X11Present() {
    if (!s_->display) return;
    s_->Wait();
    s_->ReleaseImage();
    if (s_->gc) XFreeGC(s_->display, s_->gc);
    XCloseDisplay(s_->display);
    WatchX11PresentDisplay(nullptr);
}

bool X11Present::Resize(int width, int height) {
    if (s_->failed) return false;
    if (s_->image && s_->image->width == width && s_->image->height == height) return true;
    s_->Wait();
    s_->ReleaseImage();
    return s_->MakeImage(width, height);
}

void X11Present::WaitIdle() {
    s_->Wait();
}

bool X11Present::Put(const std::vector<PixelRect>& rects) {
    return s_->Put(rects.data(), rects.size());
}

bool X11Present::PutAll() {
    if (!s_->image) return false;
    const PixelRect whole{0, 0, s_->image->width, s_->image->height};
    return s_->Put(&whole, 1);
}

uint32_t* X11Present::pixels() const {
    return s_->image ? reinterpret_cast<uint32_t*>(s_->image->data) : nullptr;
}
int X11Present::pitch() const {
    return s_->image ? s_->image->bytes_per_line : 0;
}
int X11Present::width() const {
    return s_->image ? s_->image->width : 0;
}
int X11Present::height() const {
    return s_->image ? s_->image->height : 0;
}
bool X11Present::failed() const {
    return s_->failed;
}
const std::string& X11Present::error() const {
    return s_->error;
}

std::string X11Present::WaitSummary() const {
    return std::to_string(s_->puts) + " frames put; the drawing of " + std::to_string(s_->waits) +
           " waited for the server, " + std::to_string(s_->waitedUs) + " us in all, the longest " +
           std::to_string(s_->longestUs) + " us";
}

#else  // no X11 or no Xext at build time: SDL's window surface is the only way

struct X11Present::State {
    std::string error;
};

void X11Present::MakeImageAhead(int, int) {}
void X11Present::LetGoOfImageAhead() {}
std::unique_ptr<X11Present> X11Present::Open(SDL_Window*, int, int, std::string& why) {
    why = "built without MIT-SHM";
    return nullptr;
}
X11Present::X11Present(std::unique_ptr<State> state) : s_(std::move(state)) {}
X11Present::~X11Present() = default;
bool X11Present::Resize(int, int) {
    return false;
}
void X11Present::WaitIdle() {}
bool X11Present::Put(const std::vector<PixelRect>&) {
    return false;
}
bool X11Present::PutAll() {
    return false;
}
uint32_t* X11Present::pixels() const {
    return nullptr;
}
int X11Present::pitch() const {
    return 0;
}
int X11Present::width() const {
    return 0;
}
int X11Present::height() const {
    return 0;
}
bool X11Present::failed() const {
    return true;
}
const std::string& X11Present::error() const {
    return s_->error;
}
std::string X11Present::WaitSummary() const {
    return {};
}

#endif

}  // namespace plat
