// The remote settings text and the cross-promotion poster, fetched by the running game from a real
// server on 127.0.0.1: the pieces of the text, the poster's rule after the loading overlay, and every
// failure logged and survived while frames go on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ads/AdsGame.h"
#include "platform/LinkOpener.h"
#include "platform/render/Png.h"
#include "support/LocalHttpServer.h"

using testing_support::AdsGame;
using testing_support::LocalHttpServer;

namespace {
// WritePng writes to a path, so the picture goes through a temporary file and is read back as
// bytes to serve. The process id in its name keeps test processes running side by side from
// overwriting each other's file.
std::string PosterPng() {
    plat::Image img(120, 180);
    for (auto& p : img.pixels) p = 0xFF20A060u;
    const auto path =
        std::filesystem::temp_directory_path() / ("solitaire-poster-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(plat::WritePng(img, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}

// Timeouts of 300 ms let the cases with a silent server end quickly. A test whose picture is meant
// to come late has to raise totalTimeoutMs itself.
ads::Deployment Remote(const std::string& url) {
    ads::Deployment d = ads::DefaultDeployment();
    d.remoteSettingsUrl = url;
    d.connectTimeoutMs = 300;
    d.totalTimeoutMs = 300;
    return d;
}

// Runs the game until the poster picture request has ended, real time passing beside the frames.
bool AwaitFetches(AdsGame& g) {
    // The picture is requested only when the text has at least 3 pieces, so with fewer, or with no
    // text, textureDone alone would never end the wait. The null check covers a poll made before
    // the manager exists.
    return g.WaitReal([] {
        AdManager* ad = AdManager::Instance;
        return ad && ad->remoteSettingsDone &&
               (ad->textureDone || ad->splitedString.size() < 3 || ad->MainString.empty());
    });
}
}  // namespace

TEST(RemoteSettings, SplitsAtEveryCommaAndTrimsThePieces) {
    using V = std::vector<std::string>;
    // Spaces, carriage return and line feed go from both ends of a piece, while the inside is left
    // alone.
    EXPECT_EQ(AdManager::SplitSettings("http://a/p.png , https://s/app ,  Name \r\n"),
              (V{"http://a/p.png", "https://s/app", "Name"}));
    EXPECT_EQ(AdManager::SplitSettings("\tonly "), (V{"only"}));
    // An empty piece is kept, so later pieces hold their positions: here "b" is at index 2. Pieces
    // beyond the third are kept as well.
    EXPECT_EQ(AdManager::SplitSettings("a,,b,c,d"), (V{"a", "", "b", "c", "d"}));
}

// Follows the whole path: the text is fetched and split, its first piece is fetched as a picture,
// the overlay ends, the poster appears, and a tap opens the second piece.
TEST(RemoteSettings, ThreePiecesShowThePosterAfterTheOverlayAndItOpensThePromotedLink) {
    LocalHttpServer server;
    server.Serve("/poster.png", 200, PosterPng(), "image/png");
    server.Serve("/settings", 200,
                 server.Url("/poster.png") + " ,  https://promo.example/app  , Other Game \n");
    AdsGame g(Remote(server.Url("/settings")));
    // Has to come before the wait for Home, because the poster appears only if the picture arrived
    // before the overlay ended.
    ASSERT_TRUE(AwaitFetches(g));
    AdManager* ad = AdManager::Instance;
    EXPECT_EQ(ad->texturelinkURL, server.Url("/poster.png"));
    EXPECT_EQ(ad->applinkURL, "https://promo.example/app");
    EXPECT_EQ(ad->marketingAppName, "Other Game");
    // Stops the test before the texture is dereferenced below.
    ASSERT_TRUE(ad->marketingTexture);
    EXPECT_EQ(ad->marketingTexture->image.width, 120);
    EXPECT_TRUE(g.Logged("Data : " + server.Url("/poster.png")));

    EXPECT_FALSE(g.HasPopup("Poster")) << "not before the overlay ends";
    ASSERT_TRUE(g.WaitForScreen("Home"));
    g.Wait(0.5);
    ASSERT_TRUE(g.HasPopup("Poster"));
    // Empties the list of opened links, so the check after the tap sees only what the tap opened.
    g.t.rt->links().TakeOpened();
    g.TapButton("PosterClick");
    g.Wait(0.5);
    EXPECT_EQ(g.t.rt->links().TakeOpened(), std::vector<std::string>{"https://promo.example/app"});
    EXPECT_FALSE(g.HasPopup("Poster"));
    // One request each over the whole run: neither the end of the overlay nor the tap fetches
    // anything again.
    EXPECT_EQ(server.Hits("/settings"), 1);
    EXPECT_EQ(server.Hits("/poster.png"), 1);
}

// The poster's rule: shown after the overlay only when the promoted link is not this app's own and the
// picture arrived before the overlay ended; a promoted link that is not a web address is never opened.
TEST(RemoteSettings, ThePosterShowsOnlyUnderItsRule) {
    struct Case {
        const char* name;
        std::string link;    // piece 1 ("" = the app's own store link)
        int pictureDelayMs;  // the server's wait before answering the picture
        int pieces;          // pieces in the text
        // Whether the poster is up after the overlay. It is separate from pictureFetched because a
        // picture can arrive and still not be shown, as with the app's own store link.
        bool shown;
        bool pictureFetched;
    };
    // The last case is the one that shows the poster: its link isn't the app's own, so the rule
    // lets it appear, and the refusal comes only at the tap.
    const Case cases[] = {
        {"own store link", "", 0, 3, false, true},
        {"picture after the overlay", "https://promo.example/app", 1500, 3, false, true},
        {"single piece", "https://promo.example/app", 0, 1, false, false},
        {"two pieces", "https://promo.example/app", 0, 2, false, false},
        {"not a web link", "javascript:alert(1)", 0, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        const std::string png = PosterPng();
        const int delay = c.pictureDelayMs;
        // Waits in slices of 10 ms and watches the stop flag, so shutting the server down isn't
        // held up by the full delay. The picture and delay are captured by value, so the handler
        // owns what it uses.
        server.On("/poster.png", [png, delay](int fd, const std::atomic<bool>& stopping) {
            for (int waited = 0; waited < delay && !stopping; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            LocalHttpServer::Send(fd, LocalHttpServer::Head(200, png.size(), "image/png") + png);
        });
        // Remote leaves applink at its default, so the default is this game's own link and equals
        // piece 1 in the first case.
        const std::string link = c.link.empty() ? ads::DefaultDeployment().applink : c.link;
        const std::string pieces[] = {server.Url("/poster.png"), link, "Other"};
        std::string text;
        // With 2 pieces the text is the picture address, a comma and the link, one short of what a
        // picture request needs.
        for (int i = 0; i < c.pieces; ++i) text += (i ? ", " : "") + pieces[i];
        server.Serve("/settings", 200, text);
        ads::Deployment d = Remote(server.Url("/settings"));
        d.totalTimeoutMs = 10000;  // the late picture does arrive, only after the overlay
        AdsGame g(d);
        // A prompt picture is awaited while the overlay still shows; a late one is not.
        if (delay == 0) ASSERT_TRUE(AwaitFetches(g));
        ASSERT_TRUE(g.WaitForScreen("Home"));
        g.Wait(0.5);
        EXPECT_EQ(g.HasPopup("Poster"), c.shown);
        // The link comes from the second piece, so a text of one piece must leave it empty.
        if (c.pieces == 1) {
            EXPECT_TRUE(AdManager::Instance->applinkURL.empty());
        }
        // For the delayed case this is the first wait for the picture, now that the overlay is
        // gone; in the others the fetches have already ended.
        ASSERT_TRUE(AwaitFetches(g));
        EXPECT_EQ(bool(AdManager::Instance->marketingTexture), c.pictureFetched);
        g.Wait(0.5);
        EXPECT_EQ(g.HasPopup("Poster"), c.shown) << "the poster never comes later in a run";
        // With fewer than 3 pieces the picture address must not be requested at all.
        EXPECT_EQ(server.Hits("/poster.png"), c.pictureFetched ? 1 : 0);
        // Reached only with the link that isn't a web address: the tap must open nothing yet still
        // close the poster.
        if (c.shown) {
            g.t.rt->links().TakeOpened();
            g.TapButton("PosterClick");
            g.Wait(0.5);
            EXPECT_TRUE(g.t.rt->links().TakeOpened().empty());
            EXPECT_FALSE(g.HasPopup("Poster"));
        }
    }
}

// Each broken server is logged as the game says, the poster stays hidden, nothing is fetched twice,
// and no frame waits for the network.
TEST(RemoteSettings, EveryFailureIsLoggedAndSurvivedWhileFramesGoOn) {
    // One server serves all cases, while each case starts a fresh game.
    LocalHttpServer server;
    server.Serve("/500", 500, "oops");
    // Never answers; only the client's own timeout, or the server stopping, ends the request.
    server.On("/hang", [](int, const std::atomic<bool>& stopping) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    // Sends no content length, so the limit has to be applied to the bytes as they come in. Chunks
    // are 65536 bytes: the second one passes the limit for the settings text, the 33rd the 2097152
    // bytes allowed for a picture. Send fails once the client hangs up, which ends the loop early.
    server.On("/flood", [](int fd, const std::atomic<bool>& stopping) {
        if (!LocalHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        const std::string chunk(64 * 1024, 'a');
        for (size_t sent = 0; sent < 100u * 1024 * 1024 && !stopping; sent += chunk.size())
            if (!LocalHttpServer::Send(fd, chunk)) return;
    });
    // A redirect from a web address to a local file must end as an error and not be followed.
    server.Serve("/to-file", 302, "", "text/plain", "Location: file:///etc/passwd\r\n");
    // A PNG signature and header that claim 100000 pixels each way (hex 186a0). The explicit
    // length of 29 is needed because the text holds zero bytes, and the string would otherwise end
    // after the 8-byte signature.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\0\0\0", 29);
    server.Serve("/huge.png", 200, huge + std::string(4000, 'z'), "image/png");
    // The header claims a PNG but the body is plain text, so the refusal has to come from the
    // content.
    server.Serve("/text.png", 200, "hello, not a picture", "image/png");
    // Makes a good settings text whose picture is the given path, so that the failure falls on the
    // second fetch. Each text gets its own path, such as /settings/hang, and the cases don't
    // overwrite each other.
    auto settingsFor = [&](const std::string& picturePath) {
        const std::string path = "/settings" + picturePath;
        server.Serve(path, 200, server.Url(picturePath) + ",https://promo.example/app,Other");
        return server.Url(path);
    };
    // Started only to obtain a real address, then stopped, so that nothing listens there any more.
    LocalHttpServer gone;
    const std::string downUrl = gone.Url("/settings");
    gone.Stop();

    struct Case {
        std::string settingsUrl;
        std::string logged;  // the line that tells what failed
    };
    // The first five fail on the settings text and log "Error : "; the last five fail on the
    // picture and log "error:". Case and spacing matter, since the loop tells the two kinds apart
    // by that prefix.
    const Case cases[] = {
        {downUrl, "Error : "},
        {server.Url("/500"), "Error : HTTP/1.1 500"},
        {server.Url("/hang"), "Error : Operation timed out"},
        {server.Url("/flood"), "Error : the answer is larger than 65536 bytes"},
        {server.Url("/to-file"), "Error : "},
        {settingsFor("/hang"), "error:Operation timed out"},
        {settingsFor("/flood"), "error:the answer is larger than 2097152 bytes"},
        {settingsFor("/to-file"), "error:"},
        {settingsFor("/huge.png"), "error:picture of 100000 x 100000 pixels is larger than 2048 x 2048"},
        {settingsFor("/text.png"), "error:not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settingsUrl + " " + c.logged);
        AdsGame g(Remote(c.settingsUrl));
        double slowest = 0;
        const auto start = std::chrono::steady_clock::now();
        // The frame runs inside the condition so that each one can be timed by itself while the
        // fetch is under way.
        const bool ended = g.WaitReal([&] {
            const auto before = std::chrono::steady_clock::now();
            g.Frames(1);
            slowest = std::max(
                slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
            AdManager* ad = AdManager::Instance;
            // A failed settings fetch leaves fewer than 3 pieces, which ends the wait without a
            // picture request.
            return ad->remoteSettingsDone && (ad->textureDone || ad->splitedString.size() < 3);
        });
        ASSERT_TRUE(ended);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
        // The limit lies below the 300 ms timeout on purpose: a frame that blocked on the silent
        // server would take about 0.3 s and fail.
        EXPECT_LT(slowest, 0.25) << "a frame waited for the network";
        EXPECT_TRUE(g.Logged(c.logged));
        // "Not Connected" goes with a failed settings text only, so it isn't asked for when the
        // picture failed.
        if (c.logged.rfind("Error : ", 0) == 0) {
            EXPECT_TRUE(g.Logged("Not Connected"));
        }
        EXPECT_FALSE(AdManager::Instance->marketingTexture);
        // The game must still get past its overlay to Home after the failure.
        ASSERT_TRUE(g.WaitForScreen("Home"));
        g.Wait(0.5);
        EXPECT_FALSE(g.HasPopup("Poster"));
    }
    // Just one case uses this path, so a second hit could only be a retry.
    EXPECT_EQ(server.Hits("/500"), 1) << "a failed fetch is not tried again";
}
