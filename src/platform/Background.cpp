#include "platform/Background.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace plat::background {
namespace {

constexpr int kWorkers = 2;  // a deal search and a position check at the same time

// The lowest priority the system gives without privileges, but never none at all: a fully loaded
// machine (a test run) must still get the answers.
void LowerThisThread() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    int started = 0;

    void Work() {
        LowerThisThread();
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !tasks.empty(); });
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
        }
    }
};

// Never destroyed: the workers wait on it until the process ends, and a task still running at exit
// must not meet a destroyed queue.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

void StartLocked(Pool& pool, int workers) {
    if constexpr (!kHasThreads) return;
    for (; pool.started < workers; ++pool.started) std::thread([&pool] { pool.Work(); }).detach();
}

}  // namespace

void Post(std::function<void()> task) {
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        pool.tasks.push_back(std::move(task));
        StartLocked(pool, std::min<int>(kWorkers, pool.started + 1));
    }
    pool.wake.notify_one();
}

void Start() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    StartLocked(pool, kWorkers);
}

int WorkerCount() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.started;
}

}  // namespace plat::background
