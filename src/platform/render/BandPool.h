#pragma once
// A few threads that paint bands of a big frame beside the main thread. They are made once and sleep on a
// condition variable between frames, so a game at rest pays nothing for them; they are not the solver's
// background workers (those run at the lowest priority, and a frame must not wait behind them).
// Without threads (the browser build) there are no helpers and the caller paints every band itself.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class BandPool {
  public:
    // Helpers for a machine of this many cores: none on one core, at most three.
    static int HelpersFor(unsigned cores);

    explicit BandPool(int helpers);
    ~BandPool();  // wakes the helpers and joins them
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int helpers() const { return static_cast<int>(threads_.size()); }
    // Calls band(i, worker) once for every i in [0, count), on the caller (worker 0) and the helpers
    // (workers 1..helpers()), bands taken in order by whoever is free; returns once every band is done.
    // A helper still waking up when the bands have run out is not waited for.
    void Run(size_t count, const std::function<void(size_t band, int worker)>& band);
    // A Run is likely soon (the last frame was big): the helpers wake now and wait for it awake for a
    // short while, so the frame does not pay their wake-up (tens of microseconds each, often more).
    void Wake();

  private:
    void Helper(int worker);
    // Takes bands until none is left.
    void Take(int worker);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    uint64_t round_ = 0;  // counts calls of Run: a helper works once per round
    bool open_ = false;   // the current round still takes helpers
    bool stop_ = false;
    uint64_t wakes_ = 0;               // counts calls of Wake
    std::atomic<uint64_t> posted_{0};  // round_, for helpers awake and waiting without the lock
    std::atomic<int> working_{0};      // helpers inside the current round (changed under the lock)
    const std::function<void(size_t, int)>* band_ = nullptr;
    size_t count_ = 0;
    std::atomic<size_t> next_{0};
};

}  // namespace plat
