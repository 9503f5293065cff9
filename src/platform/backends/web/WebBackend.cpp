/*
 * Runs the game inside a browser page, with a canvas as the screen. Page listeners push finger and
 * back-key events into a queue that PollEvents empties in order. Render composes the scene into
 * frame_, then Present converts the changed rectangles into rgba_ and copies them to the canvas,
 * so Render has to come first. A size change only raises a flag in the page; TakeResize reports
 * it, Resize drops both buffers, and the next Render makes them and the canvas again at the new
 * size.
 */
#include "platform/backends/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <deque>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/audio/AudioOutput.h"

namespace {

// x and y are canvas pixels, already scaled from page coordinates; for the back key they are 0 and
// unused.
struct PageEvent {
    int type;  // 0 down, 1 move, 2 up, 3 back key
    float x, y;
};
std::deque<PageEvent>& Pending() {
    static std::deque<PageEvent> events;
    return events;
}
bool soundStarted = false;

}  // namespace

// Called by the page's listeners (below) for every finger or back-key event.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_event(int type, float x, float y) {
    // Browsers let sound start only inside a user's gesture: the first touch opens the device.
    if (type == 0 && !soundStarted) {
        // Set before the device is opened, so later touches do not try again, whatever the
        // outcome.
        soundStarted = true;
        plat::AudioOutput::Get().InitDevice();
    }
    Pending().push_back({type, x, y});
}

// clang-format off
EM_JS(void, web_page_size, (int* width, int* height), {
    const ratio = window.devicePixelRatio || 1;
    const vw = window.innerWidth, vh = window.innerHeight;
    // Portrait: the whole window; a wide window gets the widest 9:16 strip in its middle.
    const cssW = vw * 16 > vh * 9 ? Math.floor(vh * 9 / 16) : vw;
    HEAP32[width >> 2] = Math.max(120, Math.round(cssW * ratio));
    HEAP32[height >> 2] = Math.max(120, Math.round(vh * ratio));
});

// Call once: each call adds another set of listeners and another history entry. Positions are
// scaled from the canvas's size on the page to its pixels: with a 1080 pixel canvas shown 540
// wide, a touch 100 from its left edge arrives as x = 200. Mouse moves and releases are listened
// for on the window, so a drag that leaves the canvas still gets its up event.
EM_JS(void, web_page_attach, (int width, int height), {
    const canvas = Module.canvas || document.getElementById("canvas");
    Module.canvas = canvas;
    const page = Module.solitairePage = { width, height, resized: false, held: -1, mouse: false };
    const place = () => {
        const ratio = window.devicePixelRatio || 1;
        canvas.style.width = (page.width / ratio) + "px";
        canvas.style.height = (page.height / ratio) + "px";
    };
    page.setSize = (w, h) => {
        page.width = w;
        page.height = h;
        canvas.width = w;
        canvas.height = h;
        page.ctx = canvas.getContext("2d", { alpha: false });
        page.image = null;
        place();
    };
    page.setSize(width, height);
    const send = (type, clientX, clientY) => {
        const r = canvas.getBoundingClientRect();
        const x = (clientX - r.left) * canvas.width / Math.max(1, r.width);
        const y = (clientY - r.top) * canvas.height / Math.max(1, r.height);
        Module._web_page_event(type, x, y);
    };
    // One finger: the first touch is followed until it lifts, later ones are ignored.
    const touch = (type) => (e) => {
        e.preventDefault();
        for (const t of e.changedTouches) {
            // -1 means no finger is followed. When two fingers land in one event the first takes
            // the slot and the second fails the test below.
            if (type === 0 && page.held < 0) page.held = t.identifier;
            if (t.identifier !== page.held) continue;
            send(type, t.clientX, t.clientY);
            // A second finger still down does not take over; only a new touchstart fills the slot.
            if (type === 2) page.held = -1;
        }
    };
    const opts = { passive: false };
    canvas.addEventListener("touchstart", touch(0), opts);
    canvas.addEventListener("touchmove", touch(1), opts);
    canvas.addEventListener("touchend", touch(2), opts);
    canvas.addEventListener("touchcancel", touch(2), opts);
    canvas.addEventListener("mousedown", (e) => {
        if (e.button !== 0) return;
        page.mouse = true;
        send(0, e.clientX, e.clientY);
    });
    window.addEventListener("mousemove", (e) => { if (page.mouse) send(1, e.clientX, e.clientY); });
    window.addEventListener("mouseup", (e) => {
        if (!page.mouse) return;
        page.mouse = false;
        send(2, e.clientX, e.clientY);
    });
    window.addEventListener("keydown", (e) => {
        if (e.key === "Escape" || e.key === "GoBack" || e.key === "BrowserBack") {
            e.preventDefault();
            Module._web_page_event(3, 0, 0);
        }
    });
    // The back gesture: the page keeps one history entry of its own and takes a step back as the key.
    history.pushState({ solitaire: 1 }, "");
    window.addEventListener("popstate", () => {
        history.pushState({ solitaire: 1 }, "");
        Module._web_page_event(3, 0, 0);
    });
    const resized = () => { page.resized = true; };
    window.addEventListener("resize", resized);
    window.addEventListener("orientationchange", resized);
    if (window.screen && screen.orientation) screen.orientation.addEventListener("change", resized);
    // A new device pixel ratio (zoom, another screen) changes the real pixel size as well.
    const watchRatio = () => {
        const q = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
        q.addEventListener("change", () => { resized(); watchRatio(); }, { once: true });
    };
    watchRatio();
});

// Reading clears the flag, so several resize events between two calls are reported as one.
EM_JS(int, web_page_take_resize, (), {
    const page = Module.solitairePage;
    if (!page || !page.resized) return 0;
    page.resized = false;
    return 1;
});

EM_JS(void, web_page_set_size, (int width, int height), {
    Module.solitairePage.setSize(width, height);
});

// x1 and y1 are exclusive, while the canvas wants a width and height: a rectangle from 10,20 to
// 30,50 is sent as 20 by 30.
EM_JS(void, web_page_blit, (const void* pixels, int width, int height, int x0, int y0, int x1, int y1), {
    const page = Module.solitairePage;
    // The picture is a view on the wasm memory: made again when the memory grew or the frame moved.
    if (!page.image || page.image.data.buffer !== HEAPU8.buffer || page.imageAt !== pixels ||
        page.image.width !== width || page.image.height !== height) {
        // The view shares the memory instead of copying it, so pixels rewritten later are seen
        // without making it again.
        page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        page.imageAt = pixels;
    }
    page.ctx.putImageData(page.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
});
// clang-format on

namespace plat {

void WebBackend::PageSize(int& width, int& height) {
    web_page_size(&width, &height);
}

bool WebBackend::Init(int width, int height, std::string& error) {
    w_ = width;
    h_ = height;
    web_page_attach(width, height);
    return true;
}

// Any type other than 0 to 2 becomes the escape key. quit is left as the caller set it, since no
// page event ends the game here.
void WebBackend::PollEvents(Input& input, bool& quit) {
    auto& events = Pending();
    while (!events.empty()) {
        const PageEvent e = events.front();
        events.pop_front();
        const Vec2 p{e.x, e.y};
        switch (e.type) {
            case 0:
                input.QueueFinger({FingerEvent::Down, p});
                break;
            case 1:
                input.QueueFinger({FingerEvent::Move, p});
                break;
            case 2:
                input.QueueFinger({FingerEvent::Up, p});
                break;
            default:
                input.QueueKey("escape");
                break;
        }
    }
}

bool WebBackend::TakeResize(int& width, int& height) {
    if (!web_page_take_resize()) return false;
    PageSize(width, height);
    // The flag is already used up, so a caller given true must pass the size to Resize; it is not
    // reported again until the page sends another change. width and height are overwritten even
    // when the answer is false.
    return width != w_ || height != h_;
}

void WebBackend::Resize(int width, int height) {
    if (width == w_ && height == h_) return;
    w_ = width;
    h_ = height;
    // Emptying the buffers is what tells Render to start over. Its test compares only the pixel
    // count, and a turn from 400x900 to 900x400 would leave that at 360000.
    frame_.clear();
    rgba_.clear();
}

void WebBackend::Render(Scene& scene) {
    const size_t size = static_cast<size_t>(w_) * h_;
    // Also true for the first frame, when the buffers are still empty.
    if (frame_.size() != size) {
        frame_.assign(size, 0u);
        rgba_.assign(size, 0u);
        compositor_.Invalidate();
        // Setting a canvas's size blanks it, so this waits until a new frame is about to be drawn,
        // and the whole frame must then be sent, not just the damage.
        web_page_set_size(w_, h_);
        wholeFrame_ = true;
    }
    compositor_.Render(scene, {frame_.data(), w_, h_, w_});
}

void WebBackend::Present() {
    // Nothing to show before the first Render, or between a Resize and the Render after it.
    if (frame_.empty()) return;
    std::vector<PixelRect> whole{{0, 0, w_, h_}};
    const std::vector<PixelRect>& rects = wholeFrame_ ? whole : compositor_.damage();
    wholeFrame_ = false;
    for (const PixelRect& r : rects) {
        if (r.Empty()) continue;
        // Our pixels are 0xAARRGGBB words (B, G, R, A in memory); the canvas takes R, G, B, A bytes.
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t* src = frame_.data() + static_cast<size_t>(y) * w_;
            uint32_t* dst = rgba_.data() + static_cast<size_t>(y) * w_;
            for (int x = r.x0; x < r.x1; ++x) {
                const uint32_t p = src[x];
                // Swaps red and blue and forces alpha to opaque: 0x00112233 becomes 0xFF332211,
                // which lies in little-endian memory as 11 22 33 FF.
                dst[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16) | 0xFF000000u;
            }
        }
        web_page_blit(rgba_.data(), w_, h_, r.x0, r.y0, r.x1, r.y1);
    }
}

// Reads the composed frame, not the canvas, so it needs a Render but no Present. Without a frame
// it returns false and leaves out alone.
bool WebBackend::ReadPixels(Image& out) {
    if (frame_.empty()) return false;
    out = Image(w_, h_);
    // Alpha is forced to opaque here too, but the channel order stays that of frame_.
    std::transform(frame_.begin(), frame_.end(), out.pixels.begin(),
                   [](uint32_t p) { return p | 0xFF000000u; });
    return true;
}

}  // namespace plat
