#include "platform/backends/web/WebLinks.h"

#include <emscripten.h>

#include "platform/Log.h"

// clang-format off
EM_JS(int, web_open_tab, (const char* url), {
    const address = UTF8ToString(url);
    const scheme = address.slice(0, 8).toLowerCase();
    if (!scheme.startsWith("http:") && !scheme.startsWith("https:")) return 0;
    // With noopener the browser hands back no window even when it opened one: nothing more to learn.
    window.open(address, "_blank", "noopener,noreferrer");
    return 1;
});
// clang-format on

namespace plat {

bool OpenInNewTab(const std::string& url) {
    if (!web_open_tab(url.c_str())) {
        Log::Warn("Refused to open the address '" + url.substr(0, 200) + "' in the page");
        return false;
    }
    Log::Info("Opening " + url + " in a new tab");
    return true;
}

}  // namespace plat
