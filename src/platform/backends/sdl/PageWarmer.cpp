#include "platform/backends/sdl/PageWarmer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/Async.h"

namespace plat {

namespace {
constexpr size_t kPage = 4096;
// The faults of one buffer scale to about four threads; more would take cores from the game's build.
constexpr unsigned kMaxThreads = 4;
}  // namespace

void PageWarmer::Start(void* bytes, size_t size) {
    Finish();
    if (!kHasThreads || !bytes || size == 0) return;
    auto* base = static_cast<volatile unsigned char*>(bytes);
    const size_t pages = (size + kPage - 1) / kPage;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::min<size_t>({kMaxThreads, cores, pages});
    for (size_t i = 0; i < parts; ++i) {
        const size_t from = pages * i / parts * kPage, to = std::min(size, pages * (i + 1) / parts * kPage);
        try {
            threads_.emplace_back([base, from, to] {
                for (size_t at = from; at < to; at += kPage) base[at] = 0;
            });
        } catch (const std::system_error&) {  // out of threads: the part left faults in as it is drawn
            break;
        }
    }
}

void PageWarmer::TakeFrom(PageWarmer& other) {
    Finish();
    threads_ = std::move(other.threads_);
    other.threads_.clear();
}

void PageWarmer::Finish() {
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

}  // namespace plat
