#include "app/App.h"

#include <cstdio>
#include <iostream>
#include <thread>

#include "app/GameArea.h"
#include "art/ArtSheet.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlWindowBackend.h"
#include "platform/control/HeadlessControl.h"
#include "platform/render/Png.h"
#include "platform/render/TextRaster.h"

namespace app {
namespace {
int Fail(const std::string& what) {
    std::fprintf(stderr, "solitaire: %s\n", what.c_str());
    return 2;
}
}  // namespace

int RunApp(const Flags& flags) {
    if (!flags.artSheet.empty()) {
        plat::Log::SetEcho(false);  // a failure is reported by the one line below
        const plat::Image sheet = art::BuildArtSheet(flags.width, flags.height);
        if (!plat::WritePng(sheet, flags.artSheet)) return Fail("cannot write " + flags.artSheet);
        return 0;
    }
    std::string error;
    auto dir = plat::ResolveDataDir(flags.dataDir, error);
    if (!dir) return Fail(error);
    if (flags.seed) plat::Random::Seed(*flags.seed);

    plat::RuntimeConfig cfg;
    cfg.width = flags.width;
    cfg.height = flags.height;
    cfg.headless = flags.headless;
    cfg.dataDir = *dir;
    std::unique_ptr<plat::Backend> backend;
    if (flags.headless)
        backend = std::make_unique<plat::HeadlessBackend>();
    else
        backend = std::make_unique<plat::SdlWindowBackend>();
    // Looking the font up takes a good part of start-up: do it beside the window's creation.
    std::thread fontLookup([] {
        plat::MeasureText("Ag", 16.f, false);
        plat::MeasureText("Ag", 16.f, true);
    });
    struct Join {
        std::thread& t;
        ~Join() { t.join(); }
    } joinFontLookup{fontLookup};
    // The table's pictures are drawn meanwhile as well: they depend on nothing but the window size.
    auto art = std::make_shared<std::future<TableArt>>(
        std::async(std::launch::async, DrawTableArt, flags.width, flags.height));
    plat::Runtime rt(cfg, std::move(backend));
    if (!rt.Init(error)) return Fail(error);
    plat::Log::Info("Solitaire starting " + std::to_string(cfg.width) + "x" + std::to_string(cfg.height) +
                    (cfg.headless ? " headless" : " window"));

    GameOptions options;
    options.devKeys = flags.devKeys;
    options.art = art;
    RegisterScenes(rt, options);
    rt.LoadScene(kMainScene);
    rt.Step(0);  // the load happens at the end of this first frame

    if (flags.headless && flags.control) {
        plat::HeadlessControl control(rt);
        return control.Run(std::cin, std::cout);
    }
    if (flags.headless) {
        const long frames = flags.exitAfter > 0 ? static_cast<long>(flags.exitAfter * 60.0 + 0.5) : 0;
        for (long i = 0; i < frames && !rt.quitRequested(); ++i)
            rt.Step(plat::HeadlessControl::kFrameSeconds);
        if (!flags.screenshot.empty() && !rt.Screenshot(flags.screenshot))
            return Fail("cannot write " + flags.screenshot);
        return 0;
    }
    return rt.RunWindowLoop(flags.exitAfter, flags.screenshot);
}

}  // namespace app
