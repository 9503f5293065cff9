#include "platform/render/BandPool.h"

#include <algorithm>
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
    }
    wake_.notify_all();
    Take(0);
    // Every band has been taken; wait for the helpers still painting theirs. One that wakes after this
    // finds the round closed and sleeps again.
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return working_ == 0; });
    open_ = false;
    band_ = nullptr;
}

void BandPool::Take(int worker) {
    for (size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) (*band_)(i, worker);
}

void BandPool::Helper(int worker) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (open_ && round_ != seen); });
        if (stop_) return;
        seen = round_;
        ++working_;
        lock.unlock();
        Take(worker);
        lock.lock();
        if (--working_ == 0) finished_.notify_one();
    }
}

}  // namespace plat
