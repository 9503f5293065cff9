#include "platform/backends/web/WebStoreSync.h"

#include <emscripten.h>

// clang-format off
// Each file's size and modification time (milliseconds) at the last copy show whether one was written
// since; the file system's own seconds would miss a second write within the same second.
EM_JS(void, web_store_after_frame, (const char* folder), {
    const sync = Module.solitaireSync ||
        (Module.solitaireSync = { running: false, again: false, done: 0, seen: "" });
    let now = "";
    try {
        const dir = FS.lookupPath(UTF8ToString(folder)).node;
        for (const name of Object.keys(dir.contents || {}).sort()) {
            const node = dir.contents[name];
            now += name + ":" + (node.usedBytes || 0) + ":" + node.timestamp + "/";
        }
    } catch (e) {
        return;
    }
    if (now === sync.seen) return;
    sync.seen = now;
    if (sync.running) { sync.again = true; return; }
    const run = () => {
        sync.running = true;
        FS.syncfs(false, (err) => {
            if (err) console.warn("solitaire: cannot keep the data folder: " + err);
            sync.running = false;
            sync.done++;
            if (sync.again) { sync.again = false; run(); }
        });
    };
    run();
});
// clang-format on

namespace plat {

void WebStoreSync::AfterFrame() {
    web_store_after_frame(kFolder);
}

}  // namespace plat
