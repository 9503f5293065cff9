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

#ifdef SOLITAIRE_X11
int OnXError(Display* display, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) {
        gone = true;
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

}  // namespace plat
