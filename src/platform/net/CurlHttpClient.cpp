// The desktop's HTTP client: libcurl on one worker thread that takes the requests in turn. The browser
// build brings its own client.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/PictureDecode.h"

namespace plat {
namespace {

struct Job {
    HttpRequestRef request;
    std::string url;
    HttpLimits limits;
    bool picture = false;
};

struct Transfer {
    std::string body;
    size_t cap = 0;
    size_t received = 0;
    bool overCap = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->received += n;
    if (t->received > t->cap) {
        t->overCap = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;
}

void Run(const Job& job, const std::atomic<bool>& stopping) {
    HttpResult& r = job.request->result();
    if (!IsHttpAddress(job.url)) {
        r.error = "only http and https addresses are fetched";
        return;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        r.error = "cannot start a transfer";
        return;
    }
    Transfer t;
    t.cap = job.limits.maxBytes;
    t.stopping = &stopping;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(job.limits.maxRedirects));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // a compressed body is counted after inflating
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "solitaire/1.0");
    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(c);
    r.received = t.received;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(job.limits.maxBytes) + " bytes";
        return;
    }
    if (code != CURLE_OK) {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
        return;
    }
    if (r.status >= 400) {
        r.error = "HTTP/1.1 " + std::to_string(r.status);
        return;
    }
    if (job.picture) {
        if (!DecodePicture(t.body, kMaxPictureSide, r.picture, r.error)) return;
    } else {
        r.body = std::move(t.body);
    }
    r.ok = true;
}

class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }
    ~CurlHttpClient() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
        for (auto& job : queue_) {
            job.request->result().error = "cancelled";
            job.request->Finish();
        }
    }
    HttpRequestRef GetText(const std::string& url, const HttpLimits& limits) override {
        return Queue(url, limits, false);
    }
    HttpRequestRef GetPicture(const std::string& url, const HttpLimits& limits) override {
        return Queue(url, limits, true);
    }

  private:
    HttpRequestRef Queue(const std::string& url, const HttpLimits& limits, bool picture) {
        auto req = std::make_shared<HttpRequest>();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({req, url, limits, picture});
            if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
        }
        wake_.notify_one();
        return req;
    }
    void Work() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            Run(job, stopping_);
            job.request->Finish();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};
}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace plat
#endif
