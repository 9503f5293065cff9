/*
 * Drives the paged arcade map and binds its level buttons to the progress records. The scroll
 * position leads: Update moves it towards lerpValue while a glide runs, and GetCurrentMap derives
 * the page from it, switches the mini-map and stores the page. Start builds idValue, which the
 * arrows need to find a target. While isScrolled is set, a glide is suspended and the next arrow
 * press works from the raw position instead of currentMap.
 */
#include "shell/MapsController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiScrollView.h"
#include "play/AudioController.h"
#include "shell/LevelController.h"
#include "shell/SceneManager.h"

const float MapsController::kPageFrom[kPages + 1] = {
    0.0f,       0.05429317f, 0.1452568f, 0.2362321f, 0.3267307f, 0.4176339f, 0.5087493f,
    0.5997919f, 0.6905065f,  0.7814593f, 0.8721353f, 0.9631545f, 1.0f};

namespace {
constexpr const char* kLastActiveMap = "LastActiveMap";

void Click() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
}
plat::SettingsStore* Store() {
    return plat::Runtime::Get() ? &plat::Runtime::Get()->store() : nullptr;
}
}  // namespace

void MapsController::Start() {
    GetIdValue();
    const int last = Store() ? Store()->GetInt(kLastActiveMap) : 0;
    currentMap = std::clamp(last, 0, kPages - 1);
    if (scrollView) scrollView->SetValue(static_cast<float>(last) * kPageStep);
    // Bound from the start, so that a level played without a visit to the map (a next level, a test)
    // still has its record.
    InitDataLevel();
    // The page's dot and the stored page now rather than in the first frame.
    GetCurrentMap();
}

void MapsController::GetIdValue() {
    idValue.assign(miniMap.empty() ? kPages : miniMap.size(), 0.f);
    // The targets run 0, 0.090909, 0.181818 and so on; the twelfth is about 0.999999, just short
    // of the end.
    for (size_t i = 1; i < idValue.size(); ++i) idValue[i] = idValue[i - 1] + kPageStep;
}

void MapsController::Update() {
    if (scrollView && gliding()) {
        float v = scrollView->value();
        // The share of the remaining way grows with the frame time: 0.016 s gives 0.064, and from
        // 0.25 s on it stays at 1, so a slow frame lands on the target instead of passing it.
        const float t = std::min(1.f, 4.f * static_cast<float>(plat::Time::deltaTime()));
        v = v + (lerpValue - v) * t;
        if (std::fabs(lerpValue - v) <= kGlideSnap) v = lerpValue;
        scrollView->SetValue(v);
        // The view's own value is read back, so the flags below are judged by where the view
        // really stands.
        v = scrollView->value();
        if (rightButtonPressed && v >= lerpValue) rightButtonPressed = false;
        if (leftButtonPressed && v <= lerpValue) leftButtonPressed = false;
    }
    GetCurrentMap();
}

void MapsController::GetCurrentMap() {
    if (!scrollView) return;
    const float v = scrollView->value();
    // A position of 0.1 lies between 0.0543 and 0.1453 and so belongs to page 1. A value outside
    // all ranges leaves currentMap as it was.
    for (int i = 0; i < kPages; ++i)
        if (v >= kPageFrom[i] && v < kPageFrom[i + 1]) {
            currentMap = i;
            // The marker's active state doubles as the sign that this page was already handled, so
            // the store is written on a page change and not in every frame.
            if (currentMap < static_cast<int>(miniMap.size()) && miniMap[currentMap] &&
                !miniMap[currentMap]->activeSelf()) {
                ShowMiniMap();
                if (Store()) Store()->SetInt(kLastActiveMap, currentMap);
            }
            return;
        }
}

void MapsController::ShowMiniMap() {
    for (plat::Node* n : miniMap)
        if (n) n->SetActive(false);
    if (currentMap >= 0 && currentMap < static_cast<int>(miniMap.size()) && miniMap[currentMap])
        miniMap[currentMap]->SetActive(true);
}

void MapsController::InitData() {
    CheckCurrentMap();
    InitDataLevel();
    if (AdManager::Instance)
        AdManager::Instance->LogScene("Arcade Level : " + std::to_string(CurrentLevelUnlock + 1));
}

int MapsController::CheckCurrentMap() {
    SceneManager* sm = SceneManager::instance;
    if (!sm) return 0;
    // Counts records over all maps in key order, so the first one without a score gives the
    // 0-based level. With 20 levels won in map 1 and 3 in map 2, the position is 23 and the key 2
    // is returned.
    int position = 0;
    for (auto& [key, records] : sm->AllMapData)
        for (const MapDataRef& r : records) {
            if (r && r->Score == 0) {
                CurrentLevelUnlock = position;
                return key;
            }
            ++position;
        }
    CurrentLevelUnlock = position - 1;
    return static_cast<int>(sm->AllMapData.size()) - 1;
}

void MapsController::InitDataLevel() {
    SceneManager* sm = SceneManager::instance;
    if (!sm) return;
    // This index runs on across the maps and also passes missing buttons, so a button's place in
    // CurrentLevelList is its level number over all maps. With 20 levels a map, button 20 gets the
    // first record of map 2.
    size_t p = 0;
    for (int k = 1; k <= static_cast<int>(sm->AllMapData.size()); ++k) {
        auto it = sm->AllMapData.find(k);
        if (it == sm->AllMapData.end()) continue;
        for (const MapDataRef& r : it->second) {
            if (p < CurrentLevelList.size() && CurrentLevelList[p])
                CurrentLevelList[p]->InitData(r, static_cast<int>(p));
            ++p;
        }
    }
}

void MapsController::ShowMap() {
    SceneManager::ShowGroup(map);
    Config::IsClickCard = false;
}

void MapsController::HideMap() {
    SceneManager::HideGroup(map);
    Config::IsClickCard = true;
}

void MapsController::LeftArrow() {
    // The view may stand between two pages here, so the target has to come from its position;
    // otherwise the neighbour of currentMap will do.
    if (isScrolled) {
        Click();
        GetNewValue("LB");
    } else if (currentMap - 1 >= 0 && currentMap - 1 < static_cast<int>(idValue.size())) {
        Click();
        lerpValue = idValue[currentMap - 1];
        leftButtonPressed = true;
    }
    KeepFramesWhileGliding();
}

void MapsController::RightArrow() {
    if (isScrolled) {
        Click();
        GetNewValue("RB");
    } else if (currentMap + 1 <= static_cast<int>(idValue.size()) - 1) {
        Click();
        lerpValue = idValue[currentMap + 1];
        rightButtonPressed = true;
    }
    KeepFramesWhileGliding();
}

void MapsController::GetNewValue(const char* ButtonName) {
    if (!scrollView) return;
    const float v = scrollView->value();
    const std::string name = ButtonName ? ButtonName : "";
    const int n = static_cast<int>(idValue.size());
    if (name == "RB") {
        // Looks for the interval that holds the position and glides to its right end: 0.1 lies
        // between 0.0909 and 0.1818, so the target is 0.1818.
        for (int k = 0; k + 1 < n; ++k)
            if (idValue[k] < v && v <= idValue[k + 1]) {
                isScrolled = false;
                rightButtonPressed = true;
                lerpValue = idValue[k + 1];
                return;
            }
    } else if (name == "LB") {
        for (int k = 1; k < n; ++k) {
            const bool right = k + 1 < n && idValue[k] < v && v <= idValue[k + 1];
            // The left end of the interval is the target here, so the same 0.1 glides back to
            // 0.0909.
            if (!right && idValue[k - 1] <= v && v < idValue[k]) {
                isScrolled = false;
                leftButtonPressed = true;
                lerpValue = idValue[k - 1];
                return;
            }
        }
    }
}

void MapsController::Scrolling(bool scroll) {
    isScrolled = scroll;
}

// The loop sleeps when nothing moves; a glide moves the view every frame until it lands.
void MapsController::KeepFramesWhileGliding() {
    if (!gliding()) return;
    // A further arrow press replaces the sequence still waiting, so they do not pile up during one
    // long glide.
    plat::Timers::Get().CancelOwned(this);
    plat::Timers::Get().StartSequence(this).WaitWhile([this] { return gliding(); });
}

void MapsController::OnBackClick() {
    Click();
    if (SceneManager::instance) SceneManager::instance->OnButtonBackNativeClick();
    if (AdManager::Instance) AdManager::Instance->ShowBanner();
}

void MapsController::OnLikeClick() {
    Click();
    if (AdManager::Instance) AdManager::Instance->RateUs();
}
