// The desktop's HTTP client: libcurl on one worker thread that takes the requests in turn. The browser
// build brings its own client. libcurl is opened by that thread before its first transfer, not linked:
// with the TLS, Kerberos and LDAP libraries it pulls in it costs over 5 MB of memory, and most runs of
// the game make no request at all.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/net/HttpClient.h"
#include "platform/net/PictureDecode.h"

namespace plat {
namespace {

// The few libcurl calls the client makes, looked up once.
struct CurlCalls {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*init)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    std::string missing;  // why libcurl cannot be used, when it cannot
};

// The static is set up once, on the first call, and a failure is kept as well: later requests get
// the same reason without another attempt.
const CurlCalls& Curl() {
    static const CurlCalls calls = [] {
        CurlCalls c;
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            c.missing = std::string("libcurl is not available: ") + (why ? why : "not found");
            return c;
        }
        // Looks up one function and casts it to the type of the field it fills. Only the first
        // name not found is recorded in missing.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && c.missing.empty()) c.missing = std::string("libcurl lacks ") + name;
        };
        get(c.globalInit, "curl_global_init");
        get(c.init, "curl_easy_init");
        get(c.setopt, "curl_easy_setopt");
        get(c.perform, "curl_easy_perform");
        get(c.getinfo, "curl_easy_getinfo");
        get(c.cleanup, "curl_easy_cleanup");
        get(c.strerror, "curl_easy_strerror");
        // Runs only with the full set of functions, and before any handle exists, since Run goes
        // through Curl() first.
        if (c.missing.empty()) c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;  // the library stays open for the rest of the run
    }();
    return calls;
}

// One queued request. The url is a copy and the request is shared, so the caller may drop both
// while the job waits.
struct Job {
    HttpRequestRef request;
    std::string url;
    HttpLimits limits;
    bool picture = false;
};

// State that the libcurl callbacks reach through their user pointer. It lives on Run's stack for
// the length of one transfer.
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
    // The whole piece is counted before it is kept. With a cap of 65536 and 60000 bytes in, a
    // piece of 16384 makes received 76384: the piece is dropped and body stays at 60000.
    if (t->received > t->cap) {
        t->overCap = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero answer makes libcurl abort the transfer, so closing the client need not wait for
    // the full timeout.
    return t->stopping->load() ? 1 : 0;
}

void Run(const Job& job, const std::atomic<bool>& stopping) {
    HttpResult& r = job.request->result();
    // Tested before Curl(), so a refused address does not load the library.
    if (!IsHttpAddress(job.url)) {
        r.error = "only http and https addresses are fetched";
        return;
    }
    const CurlCalls& curl = Curl();
    if (!curl.missing.empty()) {
        r.error = curl.missing;
        return;
    }
    CURL* c = curl.init();
    if (!c) {
        r.error = "cannot start a transfer";
        return;
    }
    Transfer t;
    t.cap = job.limits.maxBytes;
    t.stopping = &stopping;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl.setopt(c, CURLOPT_URL, job.url.c_str());
    curl.setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpAddress saw only the first address; this holds redirects to the same two schemes.
    curl.setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl.setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(job.limits.maxRedirects));
    curl.setopt(c, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    curl.setopt(c, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    // Refuses a body whose announced length is over the cap. OnData catches those that announce
    // none or grow when inflated.
    curl.setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which does not go well with a transfer
    // outside the main thread.
    curl.setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl.setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // a compressed body is counted after inflating
    curl.setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl.setopt(c, CURLOPT_WRITEDATA, &t);
    curl.setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.setopt(c, CURLOPT_XFERINFODATA, &t);
    // Progress calls are off by default; without this line OnProgress would not run and stopping_
    // would go unnoticed during a transfer.
    curl.setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl.setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl.setopt(c, CURLOPT_USERAGENT, "solitaire/1.0");
    const CURLcode code = curl.perform(c);
    // The status must be read before cleanup frees the handle.
    curl.getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl.cleanup(c);
    r.received = t.received;
    // Comes before the general check: a piece refused by OnData also ends perform with a write
    // error, whose text would hide the real reason.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(job.limits.maxBytes) + " bytes";
        return;
    }
    if (code != CURLE_OK) {
        // errbuf can stay empty on a failure; the general text for the code then stands in.
        r.error = errbuf[0] ? errbuf : curl.strerror(code);
        return;
    }
    // To libcurl an answer such as 404 is a successful transfer, so the status is checked here and
    // the body is not handed on.
    if (r.status >= 400) {
        r.error = "HTTP/1.1 " + std::to_string(r.status);
        return;
    }
    if (job.picture) {
        if (!DecodePicture(t.body, kMaxPictureSide, r.picture, r.error)) return;
    } else {
        r.body = std::move(t.body);
    }
    // Set last, so each early return above leaves ok false beside its error.
    r.ok = true;
}

class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient() = default;
    ~CurlHttpClient() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The worker is joined without holding mutex_, which it needs to see stopping_ and leave.
        // Once it is gone the queue can be emptied without the lock.
        if (worker_.joinable()) worker_.join();
        for (auto& job : queue_) {
            job.request->result().error = "cancelled";
            // Marks jobs that never ran as done too, so that nobody polls them forever.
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
            // The thread starts with the first request. The check is made under the lock, so two
            // callers cannot both start one.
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
                // The condition is tested under the lock before sleeping, so a job queued before
                // the worker gets here is not missed.
                wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
                // Stopping wins over waiting jobs; the destructor cancels those.
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs without the lock, so Queue does not block its caller for the length of a
            // transfer.
            Run(job, stopping_);
            // Called whatever came of Run. It publishes the result, so the worker must not touch
            // it afterwards.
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
