#pragma once
// GET requests run beside the main loop. A request is handed back at once and finishes later; the main
// loop polls `done()` (a timed sequence waits on it) and then reads the result. Only http and https
// addresses are fetched, redirects included; a body past its cap is refused, never kept.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace plat {

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    int maxRedirects = 3;
    size_t maxBytes = 64 * 1024;
};

// The largest picture side accepted, checked in the file's header before any pixel is allocated.
inline constexpr int kMaxPictureSide = 2048;
inline constexpr size_t kMaxTextBytes = 64 * 1024;
inline constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;

struct HttpResult {
    bool ok = false;
    long status = 0;      // the last HTTP status seen, 0 when none came
    std::string error;    // why it failed, one line
    std::string body;     // text requests
    Image picture;        // picture requests, decoded
    size_t received = 0;  // body bytes taken in, never more than the cap plus one network read
};

class HttpRequest {
  public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Only once done().
    const HttpResult& result() const { return result_; }
    HttpResult& result() { return result_; }

    // Worker side.
    void Finish() { done_.store(true, std::memory_order_release); }

  private:
    std::atomic<bool> done_{false};
    HttpResult result_;
};
using HttpRequestRef = std::shared_ptr<HttpRequest>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpRequestRef GetText(const std::string& url, const HttpLimits& limits) = 0;
    // The body must be a PNG or JPEG picture with both sides at most kMaxPictureSide.
    virtual HttpRequestRef GetPicture(const std::string& url, const HttpLimits& limits) = 0;
};

// The client of this build (libcurl on a worker thread on the desktop).
std::unique_ptr<HttpClient> MakeHttpClient();

// True for an http:// or https:// address (scheme in any case).
bool IsHttpAddress(const std::string& url);

}  // namespace plat
