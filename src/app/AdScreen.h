#pragma once
// What the simulated ad network shows: the banner strip along the bottom of the screen, and the
// full-screen house advertisement with its close button. Built over everything else of the scene.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"

namespace app {

// The banner's height in design pixels of a 540-pixel-wide screen (50 dp on a 360 dp phone, plus a
// little room). The play screen keeps this strip free.
inline constexpr float kBannerDesignHeight = 78.f;

struct AdScreen {
    std::map<std::string, plat::UiButton*> buttons;
};

AdScreen BuildAdScreen(plat::Scene& scene);

// True while a full-screen ad covers the screen.
bool InterstitialShowing();

// The state dump's part of the ads: `ads` (banner, interstitial, press counters, time scale),
// `analytics` (events since the previous dump) and "Interstitial" in `popups` while one shows.
void AddAdState(nlohmann::json& game);

}  // namespace app
