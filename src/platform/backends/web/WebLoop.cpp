#include "platform/backends/web/WebLoop.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backends/web/WebBackend.h"
#include "platform/backends/web/WebStoreSync.h"

// clang-format off
// Frame timings and start-up marks for the page and the browser tests.
EM_JS(void, web_frame_done, (double milliseconds, double pixels), {
    const stats = Module.solitaireFrames || (Module.solitaireFrames = []);
    if (stats.length >= 100000) stats.splice(0, 50000);
    stats.push({ ms: milliseconds, pixels });
    if (stats.length === 1) Module.solitaireFirstFrame = performance.now();
});
EM_JS(int, web_virtual_time, (), { return Module.solitaireVirtualTime ? 1 : 0; });
// clang-format on

namespace plat {
namespace {

constexpr double kMaxFrameStep = 0.1;    // a stalled frame advances at most this much
constexpr double kMaxIdleStep = 3600.0;  // after an idle stretch the whole wait counts

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct LoopState {
    Runtime* rt = nullptr;
    double last = 0;
    bool idle = false;
    bool first = true;
};
LoopState loop;

// Draws and shows the frame when the scene changed; then copies what the frame stored.
void Present(Runtime& rt, double frameStart = Now()) {
    if (rt.RenderIfChanged(loop.first) && (loop.first || rt.backend().recomposedPixels() > 0)) {
        rt.backend().Present();
        web_frame_done((Now() - frameStart) * 1000.0, static_cast<double>(rt.backend().recomposedPixels()));
        if (loop.first) Log::Info("First frame presented");
        loop.first = false;
    }
    WebStoreSync::AfterFrame();
}

void Frame() {
    Runtime& rt = *loop.rt;
    const double now = Now();
    bool closed = false;
    rt.backend().PollEvents(Input::Get(), closed);
    if (int w, h; rt.backend().TakeResize(w, h)) rt.Resize(w, h);
    if (web_virtual_time()) {
        // The control's commands step the game; the page only shows what they made.
        Present(rt);
        return;
    }
    // Idle frames cost nothing: the game steps only when something moves, waits for input or is due.
    if (loop.idle && !rt.NeedsFrames()) {
        const double due = rt.SecondsToNextDeadline();
        if (due < 0 || now - loop.last < due) return;
    }
    const double dt = std::clamp(now - loop.last, 0.0, loop.idle ? kMaxIdleStep : kMaxFrameStep);
    loop.last = now;
    rt.Step(dt);
    Present(rt, now);
    loop.idle = !rt.NeedsFrames();
}

}  // namespace

bool WebBackend::VirtualTime() {
    return web_virtual_time() != 0;
}

void RunWebLoop(Runtime& rt) {
    loop.rt = &rt;
    loop.last = Now();
    // 0 frames per second: the browser's own frame rate (requestAnimationFrame). The `true` keeps this
    // stack frame, and with it the runtime, from being unwound.
    emscripten_set_main_loop(Frame, 0, true);
    __builtin_unreachable();
}

}  // namespace plat
