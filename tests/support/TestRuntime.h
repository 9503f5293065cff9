#pragma once
// A headless runtime for tests: virtual 1/60 s frames, an in-memory settings store, recorded sound.
#include <memory>
#include <string>

#include "ads/AdConfig.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/backends/headless/HeadlessBackend.h"

namespace testing_support {

class TestRuntime {
  public:
    explicit TestRuntime(int w = 540, int h = 960, std::string dataDir = "") {
        // Games in tests get no ads unless a test asks for them: a full-screen ad would take the taps
        // meant for the table.
        ads::CurrentDeployment() = ads::DefaultDeployment();
        ads::CurrentDeployment().adsFailLoads = true;
        plat::RuntimeConfig cfg;
        cfg.width = w;
        cfg.height = h;
        cfg.headless = true;
        cfg.dataDir = std::move(dataDir);
        rt = std::make_unique<plat::Runtime>(cfg, std::make_unique<plat::HeadlessBackend>());
        std::string err;
        rt->Init(err);
    }
    plat::Scene& scene() { return rt->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(kFrame);
    }
    void Down(float x, float y) { plat::Input::Get().QueueFinger({plat::FingerEvent::Down, {x, y}}); }
    void Move(float x, float y) { plat::Input::Get().QueueFinger({plat::FingerEvent::Move, {x, y}}); }
    void Up(float x, float y) { plat::Input::Get().QueueFinger({plat::FingerEvent::Up, {x, y}}); }

    static constexpr double kFrame = 1.0 / 60.0;
    std::unique_ptr<plat::Runtime> rt;
};

}  // namespace testing_support
