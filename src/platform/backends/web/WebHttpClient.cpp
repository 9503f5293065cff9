// The page's HTTP client: the browser's fetch, with the desktop's caps (total time, body size, picture
// side); pictures are decoded by the browser. The browser follows redirects itself (up to its own limit)
// and sends no request to another site that does not allow it (CORS).
#include <emscripten.h>

#include <cstdint>
#include <map>
#include <string>

#if __has_include("platform/net/HttpClient.h")
#include "platform/net/HttpClient.h"
// The header is looked up at compile time. Without it the client class and MakeHttpClient are left
// out, and web_fetch_done is still exported but does nothing.
#define SOLITAIRE_WEB_HTTP 1
#endif

// clang-format off
EM_JS(void, web_fetch, (int id, const char* url, int picture, double totalMs, double maxBytes, int maxSide), {
    const address = UTF8ToString(url);
    const done = (error, status, bytes, received, width, height, pixels) => {
        const text = error ? lengthBytesUTF8(error) + 1 : 0;
        const errorAt = text ? _malloc(text) : 0;
        if (text) stringToUTF8(error, errorAt, text);
        const bodyAt = bytes && bytes.length ? _malloc(bytes.length) : 0;
        if (bodyAt) HEAPU8.set(bytes, bodyAt);
        const pixelAt = pixels ? _malloc(pixels.length * 4) : 0;
        if (pixelAt) HEAPU32.set(pixels, pixelAt >> 2);
        Module._web_fetch_done(id, status, errorAt, bodyAt, bodyAt ? bytes.length : 0, received, width, height, pixelAt);
        [errorAt, bodyAt, pixelAt].forEach((p) => { if (p) _free(p); });
    };
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), totalMs);
    (async () => {
        let status = 0, received = 0;
        try {
            // The signal covers the request and the reading of the body, so the timer's abort
            // makes whichever await is pending throw into the catch below. Cookies and other
            // credentials are not sent.
            const response = await fetch(address, { signal: stop.signal, credentials: "omit", redirect: "follow" });
            status = response.status;
            // A failing status ends here without reading the body, for example "HTTP 404" with
            // status 404. Each early return still passes through the finally block, which clears
            // the timer.
            if (status >= 400) return done("HTTP " + status, status, null, 0, 0, 0, null);
            const reader = response.body.getReader();
            const parts = [];
            for (;;) {
                const { done: end, value } = await reader.read();
                if (end) break;
                received += value.length;
                // The check comes before the chunk is kept. With a cap of 1000 bytes and two
                // chunks of 600, the second brings the count to 1200, so the download is aborted
                // and 1200 is reported as received.
                if (received > maxBytes) {
                    stop.abort();
                    return done("the answer is larger than " + maxBytes + " bytes", status, null, received, 0, 0, null);
                }
                parts.push(value);
            }
            const bytes = new Uint8Array(received);
            let at = 0;
            for (const p of parts) { bytes.set(p, at); at += p.length; }
            if (!picture) return done("", status, bytes, received, 0, 0, null);
            // The first bytes decide the type, not the server's headers. A body too short to hold
            // them compares undefined with a number and is refused too.
            const png = bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47;
            const jpeg = bytes[0] === 0xff && bytes[1] === 0xd8;
            if (!png && !jpeg) return done("the picture is neither a PNG nor a JPEG", status, null, received, 0, 0, null);
            const image = await createImageBitmap(new Blob([bytes]), { premultiplyAlpha: "none" });
            // Checked before the canvas and the pixel copy are allocated.
            if (image.width > maxSide || image.height > maxSide)
                return done("the picture is larger than " + maxSide + " pixels a side", status, null, received, 0, 0, null);
            const canvas = new OffscreenCanvas(image.width, image.height);
            const ctx = canvas.getContext("2d");
            ctx.drawImage(image, 0, 0);
            const rgba = ctx.getImageData(0, 0, image.width, image.height).data;
            // Premultiplied 0xAARRGGBB, as cairo keeps its pictures.
            const out = new Uint32Array(image.width * image.height);
            // getImageData gives straight alpha, so each colour is multiplied here exactly once.
            // Red 255, green 128, blue 0 at alpha 128 become 128, 64 and 0, which packs to
            // 0x80804000. Shifts in JavaScript give signed numbers; the final unsigned shift
            // undoes that when alpha is 128 or more.
            for (let i = 0; i < out.length; ++i) {
                const a = rgba[i * 4 + 3];
                const m = (v) => Math.round(v * a / 255);
                out[i] = ((a << 24) | (m(rgba[i * 4]) << 16) | (m(rgba[i * 4 + 1]) << 8) | m(rgba[i * 4 + 2])) >>> 0;
            }
            done("", status, null, received, image.width, image.height, out);
        } catch (e) {
            // A size abort has already returned its own error, so an aborted signal here means the
            // timer ran out. A picture that fails to decode also lands here, and status stays 0
            // when no response came.
            done(stop.signal.aborted ? "no answer within " + totalMs + " ms" : "cannot fetch: " + e.message, status,
                 null, received, 0, 0, null);
        } finally {
            clearTimeout(timer);
        }
    })();
});
// clang-format on

#ifdef SOLITAIRE_WEB_HTTP
namespace plat {
namespace {

// Holds a reference to each request from Start until web_fetch_done removes it, so the request
// lives on even if the caller drops its own.
std::map<int, HttpRequestRef>& InFlight() {
    static std::map<int, HttpRequestRef> requests;
    return requests;
}

// Both calls return at once with a request that web_fetch_done completes later; they differ only
// in the picture flag passed to Start.
class WebHttpClient : public HttpClient {
  public:
    HttpRequestRef GetText(const std::string& url, const HttpLimits& limits) override {
        return Start(url, limits, false);
    }
    HttpRequestRef GetPicture(const std::string& url, const HttpLimits& limits) override {
        return Start(url, limits, true);
    }

  private:
    HttpRequestRef Start(const std::string& url, const HttpLimits& limits, bool picture) {
        auto request = std::make_shared<HttpRequest>();
        // A refused address gives back a request that is already finished, with its error set. It
        // gets no id and never reaches the page.
        if (!IsHttpAddress(url)) {
            request->result().error = "not an http or https address";
            request->Finish();
            return request;
        }
        static int next = 0;
        // Registered before the fetch starts, so the id can be found when the answer comes. Ids
        // count up from 1.
        InFlight()[++next] = request;
        web_fetch(next, url.c_str(), picture ? 1 : 0, static_cast<double>(limits.totalTimeoutMs),
                  static_cast<double>(limits.maxBytes), kMaxPictureSide);
        return request;
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<WebHttpClient>();
}

}  // namespace plat
#endif

// The page hands a finished request back here (on the main thread, between frames).
extern "C" EMSCRIPTEN_KEEPALIVE void web_fetch_done(int id, int status, const char* error, const char* body,
                                                    int bodyLength, int received, int width, int height,
                                                    const uint32_t* pixels) {
#ifdef SOLITAIRE_WEB_HTTP
    auto& inFlight = plat::InFlight();
    auto it = inFlight.find(id);
    if (it == inFlight.end()) return;
    // This copy keeps the request alive once its map entry is erased.
    plat::HttpRequestRef request = it->second;
    inFlight.erase(it);
    plat::HttpResult& r = request->result();
    r.status = status;
    r.received = static_cast<size_t>(received);
    // The page passes a null error for success. An empty body arrives as a null pointer as well,
    // which leaves the body empty and the result ok.
    r.error = error ? error : "";
    r.ok = r.error.empty();
    if (r.ok && body) r.body.assign(body, static_cast<size_t>(bodyLength));
    if (r.ok && pixels && width > 0 && height > 0) {
        r.picture = plat::Image(width, height);
        // The pixels must be copied, because the page frees its buffers as soon as this function
        // returns.
        r.picture.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    }
    // Comes last, so the result is complete before the request counts as finished.
    request->Finish();
#endif
}
