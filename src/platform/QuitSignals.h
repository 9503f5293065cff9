#pragma once
// SIGINT and SIGTERM end the program the same way closing the window does: the main loop sees a quit
// request and returns, so everything (the settings store first) is closed in order. The signals are
// taken on a thread of their own, which then calls the waker every 50 ms until the program has ended.
#include <functional>

namespace plat {

class QuitSignals {
  public:
    // Call first thing in main, before any other thread exists: the signals are blocked in every thread
    // started after it (the link opener unblocks them for the programs it starts).
    static void Install();
    static bool Requested();
    // How to wake the main thread from where it sleeps (the window's event wait, a read of stdin); runs
    // on the signal thread. Pass an empty function to remove it before what it calls goes away.
    static void SetWaker(std::function<void()> waker);
    // Breaks a blocking system call of the main thread (a read of stdin); for use in a waker.
    static void WakeMainThread();
};

}  // namespace plat
