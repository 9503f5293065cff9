#pragma once
// The data folder lives in the browser's IndexedDB: the page mounts it and reads it back before the game
// starts, and every change the game writes there is copied back to IndexedDB at the end of the frame it
// was made in, so a reload or a closed tab keeps it.
#include <string>

namespace plat {

class WebStoreSync {
  public:
    static constexpr const char* kFolder = "/data";
    // Checks the folder's files and starts a copy to IndexedDB when one changed (one copy at a time;
    // a change made during a copy is copied after it).
    static void AfterFrame();
};

}  // namespace plat
