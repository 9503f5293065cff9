#include "platform/QuitSignals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/Async.h"

namespace plat {
namespace {
// The main thread is woken with this one; its handler does nothing, it only breaks a blocking read.
constexpr int kWakeSignal = SIGUSR2;

std::atomic<bool> requested{false};
std::mutex wakerMutex;
std::function<void()>* waker = nullptr;  // never freed: the signal thread may outlive main's statics
pthread_t mainThread;

void Nothing(int) {}

void TakeSignals(sigset_t set) {
    int sig = 0;
    while (sigwait(&set, &sig) != 0) {
    }
    requested = true;
    // Every 50 ms, for as long as it takes: a wake-up can fall just before the main thread starts to wait.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(wakerMutex);
            if (waker && *waker) (*waker)();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
}  // namespace

void QuitSignals::Install() {
    if (!kHasThreads) return;  // a page gets no signals, and has no thread to take them
    mainThread = pthread_self();
    struct sigaction wake {};
    wake.sa_handler = Nothing;
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = 0;  // no SA_RESTART: a blocking read in the main thread returns
    sigaction(kWakeSignal, &wake, nullptr);

    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(TakeSignals, set).detach();
}

void QuitSignals::WakeMainThread() {
    if (!kHasThreads) return;  // nothing waits in a page
    pthread_kill(mainThread, kWakeSignal);
}

bool QuitSignals::Requested() {
    return requested;
}

void QuitSignals::SetWaker(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(wakerMutex);
    if (!waker) waker = new std::function<void()>;
    *waker = std::move(fn);
}

}  // namespace plat
