#pragma once
// The narrow face of an advertising network: a banner at the bottom of the screen, interstitials and
// rewarded videos, readiness queries and events. Events are handed to `onEvent` on the main loop only, so
// a real SDK taking this place must be set to deliver its callbacks there too.
#include <functional>
#include <string>

namespace plat {

struct AdEvent {
    enum class Kind {
        BannerLoaded,
        BannerLoadFailed,
        BannerClicked,
        BannerScreenPresented,
        BannerScreenDismissed,
        BannerLeftApplication,
        InterstitialReady,
        InterstitialLoadFailed,
        InterstitialShowFailed,
        InterstitialClicked,
        InterstitialOpened,
        InterstitialShowSucceeded,
        InterstitialClosed,
        RewardedVideoOpened,
        RewardedVideoClosed,
        RewardedVideoAvailabilityChanged,
        RewardedVideoStarted,
        RewardedVideoEnded,
        RewardedVideoRewarded,
        RewardedVideoShowFailed,
        RewardedVideoClicked,
    };
    AdEvent(Kind k) : kind(k) {}  // NOLINT: events are written as their kind
    Kind kind;
    int errorCode = 0;
    std::string description;
    int rewardAmount = 0;
    std::string rewardName;
    bool available = false;
};

const char* AdEventName(AdEvent::Kind kind);

enum class BannerState { Hidden, Loading, Shown };
enum class FullScreenState { None, Loading, Ready, Showing };
const char* StateName(BannerState s);
const char* StateName(FullScreenState s);

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // Start-up calls, in the order the game makes them.
    virtual void SetClientSideCallbacks(bool on) = 0;
    virtual std::string AdvertisingId() = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual std::string Version() = 0;
    virtual void Init(const std::string& appKey) = 0;

    // A standard banner at the bottom of the screen, displayed once loaded.
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual BannerState bannerState() const = 0;
    virtual FullScreenState interstitialState() const = 0;
    virtual FullScreenState rewardedState() const = 0;

    std::function<void(const AdEvent&)> onEvent;
};

}  // namespace plat
