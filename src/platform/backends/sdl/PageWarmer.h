#pragma once
// Writes one byte a page of a fresh buffer on a few threads, so the frame that first draws into it does
// not take its page faults. A fresh 8 MB window image at 1080x1920 is some 2000 faults of 2-3 us each:
// 5 ms on one thread, under 2 ms on four, away from the main thread while the game is built.
#include <cstddef>
#include <thread>
#include <vector>

namespace plat {

class PageWarmer {
  public:
    PageWarmer() = default;
    ~PageWarmer() { Finish(); }
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;
    // Takes over another's warm still under way (a buffer changing hands).
    void TakeFrom(PageWarmer& other);

    // Starts warming [bytes, bytes + size) (after finishing any earlier warm). Without threads it does
    // nothing: the first frame takes the faults as it draws.
    void Start(void* bytes, size_t size);
    // Until the pages are warm: nothing else may write to them before.
    void Finish();

  private:
    std::vector<std::thread> threads_;
};

}  // namespace plat
