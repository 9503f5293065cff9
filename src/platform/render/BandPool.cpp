#include "platform/render/BandPool.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "platform/Async.h"
#include "platform/Log.h"

namespace plat {

int BandPool::HelpersFor(unsigned cores) {
    if (!kHasThreads || cores <= 1) return 0;
    // The main thread paints too; more than four painting threads gain little on a frame of a few
    // milliseconds and would take cores from the present and the solver.
    return static_cast<int>(std::min(3u, cores - 1));
}

BandPool::BandPool(int helpers) {
    if (!kHasThreads) return;
    for (int i = 1; i <= helpers; ++i) {
        try {
            threads_.emplace_back([this, i] { Helper(i); });
        } catch (const std::system_error&) {  // out of threads: paint with those there are
            Log::Warn("Only " + std::to_string(threads_.size()) + " of " + std::to_string(helpers) +
                      " painting threads could be started");
            break;
        }
    }
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

namespace {
// How long a thread waits awake before it sleeps: for bands about to come after a Wake, and for the
// helpers' last bands at the end of a Run. A sleeping thread takes 50-200 us to wake.
constexpr auto kAwake = std::chrono::microseconds(600);
constexpr auto kTail = std::chrono::microseconds(300);

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits awake while `busy()` holds, up to `until`. The clock is read once every 32 pauses (a few
// microseconds): read at every pause, it was most of what a spinning thread did (some 5 % of a
// headless celebration's profile, taken from the cores the frame paints on).
template <typename Busy>
void SpinWhile(Busy busy, std::chrono::steady_clock::time_point until) {
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (!busy()) return;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= until) return;
    }
}
}  // namespace

void BandPool::Wake() {
    if (threads_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++wakes_;
    }
    wake_.notify_all();
}

void BandPool::Run(size_t count, const std::function<void(size_t, int)>& band) {
    if (threads_.empty() || count < 2) {
        for (size_t i = 0; i < count; ++i) band(i, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        band_ = &band;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        ++round_;
        open_ = true;
        posted_.store(round_, std::memory_order_release);
    }
    wake_.notify_all();  // no system call when every helper is awake already
    Take(0);
    // Every band has been taken; wait for the helpers still painting theirs, awake at first: they are
    // a band's time from done. One that wakes after this finds the round closed and sleeps again.
    SpinWhile([this] { return working_.load(std::memory_order_acquire) != 0; },
              std::chrono::steady_clock::now() + kTail);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return working_.load(std::memory_order_relaxed) == 0; });
    open_ = false;
    band_ = nullptr;
}

void BandPool::Take(int worker) {
    for (size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) (*band_)(i, worker);
}

void BandPool::Helper(int worker) {
    uint64_t seen = 0, woken = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (open_ && round_ != seen) || wakes_ != woken; });
        if (stop_) return;
        if (!(open_ && round_ != seen)) {
            // Woken ahead of a frame: wait for its bands awake, a while, then sleep again.
            woken = wakes_;
            const uint64_t last = round_;
            lock.unlock();
            SpinWhile([this, last] { return posted_.load(std::memory_order_acquire) == last; },
                      std::chrono::steady_clock::now() + kAwake);
            lock.lock();
            if (stop_) return;
            if (!(open_ && round_ != seen)) continue;
        }
        seen = round_;
        woken = wakes_;  // a Wake before this round was for it
        working_.fetch_add(1, std::memory_order_relaxed);
        lock.unlock();
        Take(worker);
        lock.lock();
        if (working_.fetch_sub(1, std::memory_order_acq_rel) == 1) finished_.notify_one();
    }
}

}  // namespace plat
