#pragma once
// Long thinking beside the game (the solver's checks, the search for a winnable deal) runs on two
// long-lived worker threads at the lowest priority rather than on a thread made per task: a fresh
// thread starts on the core of the main thread that made it and keeps that core for a whole time
// slice, so the main thread, woken by the display to finish its present, waited 3-5 ms behind it.
// At the lowest priority the main thread always takes the core back at once.
// Without threads (the browser build) the work runs when its result is first asked for.
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#include "platform/Async.h"

namespace plat {

namespace background {
// Queues a task for the next free worker (the workers start on the first call).
void Post(std::function<void()> task);
// Starts the workers now (a scene load, where a frame may be late anyway) rather than at the first task.
void Start();
// Worker threads started so far (0 until the first task, and always 0 without threads).
int WorkerCount();
}  // namespace background

// The result of `work` run on a background worker. Unlike a future of std::async, dropping the future
// does not wait for the work: what the work captures must stay valid on its own (capture by value or
// by shared pointer), and a caller that no longer wants the answer tells the work to stop.
template <class F>
auto RunInBackground(F work) -> std::future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    if constexpr (!kHasThreads) {
        return std::async(std::launch::deferred, std::move(work));
    } else {
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
        std::future<R> answer = task->get_future();
        background::Post([task] { (*task)(); });
        return answer;
    }
}

}  // namespace plat
