#include "ads/AdManager.h"

#include "ads/AdConfig.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

AdManager* AdManager::Instance = nullptr;

AdManager::~AdManager() {
    if (Instance == this) Instance = nullptr;
}

void AdManager::Awake() {
    Instance = this;
    storeLink = ads::StoreLink();
}

void AdManager::ShowInterestial() {
    ++interstitialRequests;
    plat::Log::Info("Interstitial requested (no ad network yet)");
}

void AdManager::RateUs() {
    if (auto* rt = plat::Runtime::Get()) rt->links().Open(storeLink);
}

void AdManager::LogScene(const std::string& e) {
    plat::Log::Info("Analytics event: " + e);
}
void AdManager::ShowBanner() {}
void AdManager::HideBanner() {}
