/*
 * One process-wide handler sorts X errors: a lost window sets a flag that stays set, the watched
 * connection's first error code is kept until taken, and the rest are logged.
 */
#include "platform/backends/sdl/X11Guard.h"

#include <atomic>

#ifdef SOLITAIRE_X11
#include <X11/Xlib.h>

#include <string>

#include "platform/Log.h"
#endif

namespace plat {
namespace {
std::atomic<bool> gone{false};
std::atomic<void*> presentDisplay{nullptr};
std::atomic<int> presentError{0};

#ifdef SOLITAIRE_X11
int OnXError(Display* display, XErrorEvent* e) {
    // Tested before the connection, so a vanished window counts as gone even when the present's
    // own connection reports it.
    if (e->error_code == BadWindow || e->error_code == BadDrawable) {
        gone = true;
        return 0;
    }
    if (display && display == presentDisplay.load()) {
        int none = 0;
        presentError.compare_exchange_strong(none, e->error_code);
        return 0;
    }
    char text[128] = {};
    XGetErrorText(display, e->error_code, text, sizeof text);
    Log::Warn(std::string("X error ignored: ") + text);
    return 0;
}
#endif
}  // namespace

void InstallX11Guard() {
#ifdef SOLITAIRE_X11
    XSetErrorHandler(OnXError);
#endif
}

bool X11WindowGone() {
    return gone;
}

void WatchX11PresentDisplay(void* display) {
    presentDisplay = display;
    presentError = 0;
}

int TakeX11PresentError() {
    return presentError.exchange(0);
}

}  // namespace plat
