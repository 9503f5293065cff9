#pragma once
// An ad network that serves the game's own house advertisements: loads take a moment of real time, a
// full-screen ad shows its close button after a short delay, and loads can be made to fail. It paints
// nothing itself; the app shows its state (banner strip, full-screen ad, close button).
#include <cstdint>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace plat {

class SimulatedAdNetwork : public AdNetwork {
  public:
    // Real seconds (game time stops behind a full-screen ad, these go on).
    static constexpr double kBannerLoadSeconds = 1.0;
    static constexpr double kInterstitialLoadSeconds = 1.5;
    static constexpr double kRewardedLoadSeconds = 2.0;
    static constexpr double kCloseButtonDelaySeconds = 2.0;
    static constexpr double kVideoSeconds = 5.0;
    static constexpr int kNoFillCode = 509;

    explicit SimulatedAdNetwork(bool failLoads = false);
    ~SimulatedAdNetwork() override;

    void SetClientSideCallbacks(bool on) override { clientSide_ = on; }
    std::string AdvertisingId() override { return advertisingId_; }
    void ValidateIntegration() override;
    void SetUserId(const std::string& id) override { userId_ = id; }
    std::string Version() override { return "house-ads 1.0"; }
    void Init(const std::string& appKey) override;

    void LoadBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitial_ == FullScreenState::Ready; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override { return rewarded_ == FullScreenState::Ready; }
    void ShowRewardedVideo() override;

    BannerState bannerState() const override { return banner_; }
    FullScreenState interstitialState() const override { return interstitial_; }
    FullScreenState rewardedState() const override { return rewarded_; }

    // What the player does with the simulated ads.
    bool closeButtonShown() const { return closeShown_; }
    void CloseInterstitial();
    void CloseRewardedVideo();
    void ClickBanner();
    void ClickInterstitial();

    bool failLoads = false;
    const std::string& userId() const { return userId_; }
    const std::string& appKey() const { return appKey_; }

  private:
    void Emit(AdEvent e);
    void EmitLater(AdEvent e);
    void LoadRewarded();
    AdEvent NoFill(AdEvent::Kind kind) const;

    bool clientSide_ = false;
    std::string advertisingId_, userId_, appKey_;
    BannerState banner_ = BannerState::Hidden;
    FullScreenState interstitial_ = FullScreenState::None;
    FullScreenState rewarded_ = FullScreenState::None;
    bool closeShown_ = false;
    uint64_t bannerLoad_ = 0;
};

}  // namespace plat
