// The HTTP client against a real server on 127.0.0.1: what it fetches, and everything it refuses
// without keeping more than its cap.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/PictureDecode.h"
#include "platform/render/Png.h"
#include "support/LocalHttpServer.h"

using testing_support::LocalHttpServer;

namespace {
// Far above the 65536-byte text cap, so a client that read a whole flood would plainly break the
// check on received bytes.
constexpr size_t kHundredMegabytes = 100u * 1024 * 1024;
constexpr size_t kNetworkRead = 64 * 1024;  // what may arrive in one read past a cap

// Polls every 2 ms until the request is done. When time runs out it records a test failure and
// returns a default result, so the result of an unfinished request is never read.
plat::HttpResult Await(plat::HttpRequestRef req, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!req->done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(req->done()) << "the request never finished";
    return req->done() ? req->result() : plat::HttpResult{};
}

// WritePng takes a path, so the picture goes through a temporary file that is read back and
// removed. The process id in the name keeps test processes running at the same time apart.
std::string PngBytes(int w, int h) {
    plat::Image img(w, h);
    for (auto& p : img.pixels) p = 0xFF3366CCu;
    const auto path =
        std::filesystem::temp_directory_path() / ("solitaire-http-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(plat::WritePng(img, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}

// A PNG signature and header chunk claiming w x h, followed by nothing real.
std::string ClaimedPng(uint32_t w, uint32_t h) {
    // The length is given because the literal contains zero bytes, where a plain C string would
    // end: 8 signature bytes, 4 of chunk length and 4 of chunk name make 16.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Sizes go out as four bytes, highest first: 100000 is 0x000186A0 and becomes 00 01 86 A0.
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i) b.push_back(char((v >> (8 * i)) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5) + std::string(2000, 'x');
    return b;
}

// Builds just enough of a JPEG to claim a size. A small segment comes before the frame header, so
// a reader has to step over it by its length to find the size.
std::string ClaimedJpeg(uint16_t w, uint16_t h) {
    std::string b("\xFF\xD8\xFF\xE0\x00\x04..\xFF\xC0\x00\x11\x08", 13);
    // JPEG stores the height before the width, each as two bytes with the high one first: 480
    // becomes 01 E0, then 640 becomes 02 80.
    for (uint16_t v : {h, w}) {
        b.push_back(char(v >> 8));
        b.push_back(char(v & 0xff));
    }
    return b + std::string(2000, '\x10');
}

// Streams `total` bytes of 'a', with or without a Content-Length, until the client hangs up.
LocalHttpServer::Handler Flood(size_t total, bool announceLength) {
    // Captures by value, because the handler runs after Flood has returned and its parameters are
    // gone.
    return [=](int fd, const std::atomic<bool>& stopping) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
        if (announceLength) head += "Content-Length: " + std::to_string(total) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (!LocalHttpServer::Send(fd, head)) return;
        const std::string chunk(64 * 1024, 'a');
        // Only whole chunks are sent, so the total should be a multiple of 64 KiB to match an
        // announced length; 100 MiB is exactly 1600 chunks. Checking stopping lets the server shut
        // down in mid-flood.
        for (size_t sent = 0; sent < total && !stopping; sent += chunk.size())
            if (!LocalHttpServer::Send(fd, chunk)) return;
    };
}

// Starts a server to obtain a port, then stops it so that nothing listens there. The port is the
// number after the last colon of the URL.
int PortWithNobody() {
    LocalHttpServer probe;
    const std::string url = probe.Url("");
    probe.Stop();
    return std::stoi(url.substr(url.rfind(':') + 1));
}
}  // namespace

TEST(HttpClient, FetchesTextAndPicturesAndRefusesWhatItMustNot) {
    LocalHttpServer server;
    server.Serve("/settings", 200, "http://x/p.png , https://store/app ,Name");
    server.Serve("/500", 500, "broken");
    // Sends nothing and holds the connection until the server stops, so only the client's own time
    // limit can end this request.
    server.On("/hang", [](int, const std::atomic<bool>& stopping) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    server.On("/flood-announced", Flood(kHundredMegabytes, true));
    server.On("/flood", Flood(kHundredMegabytes, false));
    server.Serve("/to-file", 302, "", "text/plain", "Location: file:///etc/passwd\r\n");
    // Each hop points to the next, up to /hop5. Starting at /hop1 takes four redirects and must be
    // refused; starting at /hop2 takes three and must arrive.
    for (int i = 1; i <= 4; ++i)
        server.Serve("/hop" + std::to_string(i), 302, "", "text/plain",
                     "Location: " + server.Url("/hop" + std::to_string(i + 1)) + "\r\n");
    server.Serve("/hop5", 200, "arrived");
    const std::string png = PngBytes(64, 32);
    server.Serve("/poster.png", 200, png, "image/png");
    server.Serve("/huge.png", 200, ClaimedPng(100000, 100000), "image/png");
    server.Serve("/huge.jpg", 200, ClaimedJpeg(60000, 60000), "image/jpeg");
    server.Serve("/text.png", 200, "<html>not a picture</html>", "image/png");
    // 3 MiB is above the 2097152-byte picture cap, so the expected error is about the byte count,
    // not about the contents.
    server.Serve("/big.png", 200, std::string(3 * 1024 * 1024, '\x89'), "image/png");

    const std::string down = "http://127.0.0.1:" + std::to_string(PortWithNobody()) + "/settings";
    struct Case {
        std::string url;
        bool picture;
        bool ok;
        std::string errorPart;  // for failures
    };
    // Errors are matched by a fragment: "onnect" fits both "Connect" and "connect". The two huge
    // pictures have small bodies, so their refusal must come from the claimed pixel size and not
    // from the byte cap.
    const Case cases[] = {
        {server.Url("/settings"), false, true, ""},
        {down, false, false, "onnect"},
        {server.Url("/500"), false, false, "500"},
        {server.Url("/hang"), false, false, "timed out"},
        {server.Url("/flood-announced"), false, false, "larger than 65536 bytes"},
        {server.Url("/flood"), false, false, "larger than 65536 bytes"},
        {server.Url("/to-file"), false, false, "file"},
        {server.Url("/hop1"), false, false, "redirect"},
        {server.Url("/hop2"), false, true, ""},
        {"file:///etc/passwd", false, false, "only http and https"},
        {"ftp://127.0.0.1/x", true, false, "only http and https"},
        {server.Url("/poster.png"), true, true, ""},
        {server.Url("/huge.png"), true, false, "100000 x 100000 pixels is larger than 2048 x 2048"},
        {server.Url("/huge.jpg"), true, false, "60000 x 60000 pixels is larger than 2048 x 2048"},
        {server.Url("/text.png"), true, false, "not a PNG or JPEG"},
        {server.Url("/big.png"), true, false, "larger than 2097152 bytes"},
    };
    auto client = plat::MakeHttpClient();
    // One client serves all the cases in turn, so a refused or timed-out transfer must not spoil
    // the requests after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        plat::HttpLimits limits;
        limits.totalTimeoutMs = 400;
        limits.connectTimeoutMs = 400;
        limits.maxBytes = c.picture ? plat::kMaxPictureBytes : plat::kMaxTextBytes;
        const auto start = std::chrono::steady_clock::now();
        const plat::HttpResult r =
            Await(c.picture ? client->GetPicture(c.url, limits) : client->GetText(c.url, limits));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_LT(took, 3.0);
        // The cap may be noticed only after a read has come in, so one read of slack is allowed:
        // for text 65536 + 65536 = 131072 bytes, still a tiny part of a flood.
        EXPECT_LE(r.received, limits.maxBytes + kNetworkRead);
        if (c.ok) {
            EXPECT_TRUE(r.error.empty()) << r.error;
        } else {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
            EXPECT_TRUE(r.body.empty());
            EXPECT_TRUE(r.picture.Empty());
        }
    }
    // The table checks only success or failure; these fetches, with default limits, check what was
    // actually delivered.
    const plat::HttpResult text = Await(client->GetText(server.Url("/settings"), {}));
    EXPECT_EQ(text.body, "http://x/p.png , https://store/app ,Name");
    const plat::HttpResult hops = Await(client->GetText(server.Url("/hop2"), {}));
    EXPECT_EQ(hops.body, "arrived");
    const plat::HttpResult pic = Await(client->GetPicture(server.Url("/poster.png"), {}));
    // The size checks are fatal because reading pixel (10, 10) below needs a picture that large.
    ASSERT_EQ(pic.picture.width, 64);
    ASSERT_EQ(pic.picture.height, 32);
    EXPECT_EQ(pic.picture.At(10, 10), 0xFF3366CCu);
}

// A client going away in the middle of a transfer that never ends does not wait for its timeout.
TEST(HttpClient, EndsPromptlyWithARequestInFlight) {
    LocalHttpServer server;
    server.On("/hang", [](int, const std::atomic<bool>& stopping) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    auto client = plat::MakeHttpClient();
    auto req = client->GetText(server.Url("/hang"), {});
    // Gives the transfer time to get under way, so that the client is destroyed with the request
    // in flight and not before it starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    // The request handle outlives the client: once the client is gone, the request must already be
    // finished, and as a failure, so nobody waits on it forever.
    EXPECT_TRUE(req->done());
    EXPECT_FALSE(req->result().ok);
}

TEST(PictureDecode, ReadsTheSizeFromTheHeaderAlone) {
    int w = 0, h = 0;
    std::string type;
    // A width of 100000 is reported, not refused: this function only reads the size, and no pixel
    // data follows the header. Unequal sides would expose a swapped width and height.
    ASSERT_TRUE(plat::PictureHeaderSize(ClaimedPng(100000, 3), w, h, type));
    EXPECT_EQ(w, 100000);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(type, "PNG");
    ASSERT_TRUE(plat::PictureHeaderSize(ClaimedJpeg(640, 480), w, h, type));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(type, "JPG");
    EXPECT_FALSE(plat::PictureHeaderSize("GIF89a.....", w, h, type));
    // Only the two opening bytes of a JPEG: input that ends before any size must give false.
    EXPECT_FALSE(plat::PictureHeaderSize(std::string("\xFF\xD8", 2), w, h, type));
}
