#include "app/App.h"

#include <cstdio>
#include <iostream>
#include <thread>

#include "ads/AdConfig.h"
#include "app/BootScene.h"
#include "app/GameArea.h"
#include "art/ArtSheet.h"
#include "platform/Async.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlWindowBackend.h"
#include "platform/crash/CrashReporter.h"
#ifdef __EMSCRIPTEN__
#include "platform/backends/web/WebBackend.h"
#include "platform/backends/web/WebLoop.h"
#include "platform/backends/web/WebStoreSync.h"
#endif
#include "platform/control/HeadlessControl.h"
#include "platform/render/Png.h"
#include "platform/render/TextRaster.h"

namespace app {
namespace {
int Fail(const std::string& what) {
    std::fprintf(stderr, "solitaire: %s\n", what.c_str());
    return 2;
}

// The last frame, when one was asked for; a picture that cannot be written is not a success.
int WriteScreenshot(plat::Runtime& rt, const std::string& path, int status) {
    if (path.empty() || rt.Screenshot(path)) return status;
    std::fprintf(stderr, "solitaire: cannot write the screenshot '%s'\n", ShowArgument(path).c_str());
    return 1;
}
}  // namespace

int RunApp(const Flags& flags) {
    if (!flags.artSheet.empty()) {
        plat::Log::SetEcho(false);  // a failure is reported by the one line below
        const plat::Image sheet = art::BuildArtSheet(flags.width, flags.height);
        if (!plat::WritePng(sheet, flags.artSheet))
            return Fail("cannot write " + ShowArgument(flags.artSheet));
        return 0;
    }
    // The terminal gets errors only; the log file in the data folder keeps everything.
    plat::Log::SetEchoErrorsOnly(true);
    std::string error;
#ifdef __EMSCRIPTEN__
    // The page keeps its data in IndexedDB, mounted there before the game starts.
    auto dir =
        plat::ResolveDataDir(flags.dataDir.empty() ? plat::WebStoreSync::kFolder : flags.dataDir, error);
#else
    auto dir = plat::ResolveDataDir(flags.dataDir, error);
#endif
    if (!dir) return Fail(error);
    if (!ads::ApplyDeployment(flags.deployment, flags.remoteSettings, flags.adsFailLoads, error))
        return Fail(error);
    plat::CrashReporter::Install(*dir + "/crash");
    // Found now, not after a whole game: the screenshot is written at the very end.
    if (!flags.screenshot.empty())
        if (const std::string why = CheckWritableFile(flags.screenshot); !why.empty())
            return Fail("--screenshot: " + why);
    if (!flags.frameStats.empty())
        if (const std::string why = CheckWritableFile(flags.frameStats); !why.empty())
            return Fail("--frame-stats: " + why);
    if (flags.seed) plat::Random::Seed(*flags.seed);

    plat::RuntimeConfig cfg;
    cfg.width = flags.width;
    cfg.height = flags.height;
    cfg.headless = flags.headless;
    cfg.dataDir = *dir;
    cfg.frameStatsPath = flags.frameStats;
    // A game stepped frame by frame from outside (headless, or the page on virtual time) builds its scene
    // in one frame, so that the same commands meet the same frames everywhere.
    cfg.loadInPasses = !flags.headless;
#ifdef __EMSCRIPTEN__
    if (plat::WebBackend::VirtualTime()) cfg.loadInPasses = false;
#endif
    std::unique_ptr<plat::Backend> backend;
    if (flags.headless) {
        backend = std::make_unique<plat::HeadlessBackend>();
    } else {
#ifdef __EMSCRIPTEN__
        plat::WebBackend::PageSize(cfg.width, cfg.height);
        backend = std::make_unique<plat::WebBackend>();
#else
        auto window = std::make_unique<plat::SdlWindowBackend>();
        std::string warning;
        if (!window->Prepare(cfg.width, cfg.height, flags.sizeGiven, warning, error)) return Fail(error);
        if (!warning.empty()) std::fprintf(stderr, "solitaire: warning: %s\n", warning.c_str());
        backend = std::move(window);
#endif
    }
    // Looking the font up takes a good part of start-up: do it beside the window's creation.
    auto lookUpFont = [] {
        plat::MeasureText("Ag", 16.f, false);
        plat::MeasureText("Ag", 16.f, true);
    };
    std::thread fontLookup;
    if (plat::kHasThreads)
        fontLookup = std::thread(lookUpFont);
    else
        lookUpFont();
    struct Join {
        std::thread& t;
        ~Join() {
            if (t.joinable()) t.join();
        }
    } joinFontLookup{fontLookup};
    // The table's pictures are drawn meanwhile as well: they depend on nothing but the window size.
    auto art = std::make_shared<std::future<TableArt>>(
        std::async(plat::kBeside, DrawTableArt, cfg.width, cfg.height));
    plat::Runtime rt(cfg, std::move(backend));
    if (!rt.Init(error)) return Fail(error);
    if (plat::QuitSignals::Requested()) return 0;
    plat::Log::Info("Solitaire starting " + std::to_string(cfg.width) + "x" + std::to_string(cfg.height) +
                    (cfg.headless ? " headless" : " window"));

    GameOptions options;
    options.devKeys = flags.devKeys;
    options.art = art;
    RegisterScenes(rt, options);
    rt.LoadScene(kBootScene);
    rt.Step(0);  // the load happens at the end of this first frame
#ifdef __EMSCRIPTEN__
    if (!flags.headless) plat::RunWebLoop(rt);
#endif

    if (flags.headless && flags.control) {
        plat::HeadlessControl control(rt);
        return control.Run(std::cin, std::cout);
    }
    if (flags.headless) {
        const long frames = flags.exitAfter > 0 ? static_cast<long>(flags.exitAfter * 60.0 + 0.5) : 0;
        for (long i = 0; i < frames && !rt.quitRequested() && !plat::QuitSignals::Requested(); ++i)
            rt.Step(plat::HeadlessControl::kFrameSeconds);
        return WriteScreenshot(rt, flags.screenshot, 0);
    }
    return WriteScreenshot(rt, flags.screenshot, rt.RunWindowLoop(flags.exitAfter, ""));
}

}  // namespace app
