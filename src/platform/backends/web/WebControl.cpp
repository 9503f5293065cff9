// The headless control's line protocol inside the page: `Module.control("state")` answers with the
// same JSON object a headless game writes for that line, so the same tests and tools drive the browser.
#include <emscripten.h>

#include <string>

#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/control/HeadlessControl.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* web_control(const char* line) {
    static std::string reply;
    plat::Runtime* rt = plat::Runtime::Get();
    if (!rt) {
        reply = R"({"ok":false,"error":"the game has not started"})";
        return reply.c_str();
    }
    // Touches the page received before this line count for the frames it runs.
    bool closed = false;
    rt->backend().PollEvents(plat::Input::Get(), closed);
    plat::HeadlessControl control(*rt);
    bool quit = false;  // a page is not ended from inside; "quit" only answers
    reply = control.Execute(line ? line : "", quit).dump();
    return reply.c_str();
}
