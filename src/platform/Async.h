#pragma once
// Work started beside the main thread. A build without threads (the browser's, which has them only on a
// cross-origin isolated page) runs the same work when its result is first asked for.
#include <future>

namespace plat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
inline constexpr std::launch kBeside = std::launch::deferred;
#else
inline constexpr bool kHasThreads = true;
inline constexpr std::launch kBeside = std::launch::async;
#endif

}  // namespace plat
