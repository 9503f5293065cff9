/*
 * Imitates an ad network with three small state machines driven by timers. A request checks its
 * ad's state, changes it at once and starts a timer sequence owned by this object, whose steps
 * later move the state on and pass events to onEvent. A full-screen ad must be Ready before it can
 * be shown, and closing it takes it back to None. Both full-screen kinds share closeShown_, which
 * their close calls require. Interstitials load on request, while rewarded videos load from Init
 * and again after each close.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <cstdio>
#include <random>

#include "platform/Log.h"
#include "platform/Timers.h"

namespace plat {

const char* AdEventName(AdEvent::Kind kind) {
    using K = AdEvent::Kind;
    switch (kind) {
        case K::BannerLoaded:
            return "Banner loaded";
        case K::BannerLoadFailed:
            return "Banner load failed";
        case K::BannerClicked:
            return "Banner clicked";
        case K::BannerScreenPresented:
            return "Banner screen presented";
        case K::BannerScreenDismissed:
            return "Banner screen dismissed";
        case K::BannerLeftApplication:
            return "Banner left application";
        case K::InterstitialReady:
            return "Interstitial ready";
        case K::InterstitialLoadFailed:
            return "Interstitial load failed";
        case K::InterstitialShowFailed:
            return "Interstitial show failed";
        case K::InterstitialClicked:
            return "Interstitial clicked";
        case K::InterstitialOpened:
            return "Interstitial opened";
        case K::InterstitialShowSucceeded:
            return "Interstitial show succeeded";
        case K::InterstitialClosed:
            return "Interstitial closed";
        case K::RewardedVideoOpened:
            return "Rewarded video opened";
        case K::RewardedVideoClosed:
            return "Rewarded video closed";
        case K::RewardedVideoAvailabilityChanged:
            return "Rewarded video availability changed";
        case K::RewardedVideoStarted:
            return "Rewarded video started";
        case K::RewardedVideoEnded:
            return "Rewarded video ended";
        case K::RewardedVideoRewarded:
            return "Rewarded video rewarded";
        case K::RewardedVideoShowFailed:
            return "Rewarded video show failed";
        case K::RewardedVideoClicked:
            return "Rewarded video clicked";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler with
    // switch warnings on can point out a kind that was added without a name.
    return "?";
}

const char* StateName(BannerState s) {
    switch (s) {
        case BannerState::Hidden:
            return "hidden";
        case BannerState::Loading:
            return "loading";
        case BannerState::Shown:
            return "shown";
    }
    return "?";
}

const char* StateName(FullScreenState s) {
    switch (s) {
        case FullScreenState::None:
            return "none";
        case FullScreenState::Loading:
            return "loading";
        case FullScreenState::Ready:
            return "ready";
        case FullScreenState::Showing:
            return "showing";
    }
    return "?";
}

SimulatedAdNetwork::SimulatedAdNetwork(bool fail) : failLoads(fail) {
    // A made-up device identifier in the usual 8-4-4-4-12 form, new for every run.
    std::random_device rd;
    // Two 32-bit draws fill the 64-bit seed.
    std::mt19937_64 gen((uint64_t(rd()) << 32) ^ rd());
    const uint64_t a = gen(), b = gen();
    char id[40];
    // The first three groups are the 64 bits of a, cut 32, 16 and 16; the last two are b, cut 16
    // and 48. That makes 32 digits and 4 hyphens, so 36 characters and the terminator fit in the
    // buffer.
    std::snprintf(id, sizeof id, "%08x-%04x-%04x-%04x-%012llx", unsigned(a >> 32),
                  unsigned(a >> 16) & 0xffffu, unsigned(a) & 0xffffu, unsigned(b >> 48),
                  static_cast<unsigned long long>(b & 0xffffffffffffull));
    advertisingId_ = id;
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The queued steps capture this, so those still waiting must be dropped before the object goes
    // away.
    Timers::Get().CancelOwned(this);
}

void SimulatedAdNetwork::ValidateIntegration() {
    Log::Info("House ads: integration valid (banner, interstitial, rewarded video; callbacks " +
              std::string(clientSide_ ? "on the main loop" : "not set") + ")");
}

void SimulatedAdNetwork::Init(const std::string& appKey) {
    appKey_ = appKey;
    // A repeated Init starts no second load while one is running or a video is ready, because
    // LoadRewarded acts only in state None.
    LoadRewarded();  // rewarded videos load by themselves once the network starts
}

void SimulatedAdNetwork::Emit(AdEvent e) {
    // Calling an empty std::function would throw, so events are dropped while no handler is set.
    if (onEvent) onEvent(e);
}

// Events are never delivered inside the caller's own call: on the next timer pass of the main loop.
void SimulatedAdNetwork::EmitLater(AdEvent e) {
    // The event is captured by value, since the caller's copy is gone by the time the step runs.
    Timers::Get().StartSequence(this).Do([this, e] { Emit(e); });
}

// Used for failed banner and interstitial loads, and also for show calls made when no ad is ready.
AdEvent SimulatedAdNetwork::NoFill(AdEvent::Kind kind) const {
    AdEvent e{kind};
    e.errorCode = kNoFillCode;
    e.description = "No ads to show";
    return e;
}

void SimulatedAdNetwork::LoadBanner() {
    // A banner that is loading or already shown is left alone, so repeated calls start one load
    // and give one event.
    if (banner_ != BannerState::Hidden) return;
    banner_ = BannerState::Loading;
    // The sequence id is kept so that HideBanner can cancel a load in progress; otherwise the
    // banner would appear a second after it was hidden.
    bannerLoad_ = Timers::Get()
                      .StartSequence(this)
                      .WaitRealtime(kBannerLoadSeconds)
                      .Do([this] {
                          // Cleared before the event goes out: a handler that calls LoadBanner
                          // again after a failure stores a new id here, which clearing later would
                          // wipe.
                          bannerLoad_ = 0;
                          if (failLoads) {
                              // The state changes before the event, so the handler already sees
                              // Hidden and may retry from inside it.
                              banner_ = BannerState::Hidden;
                              Emit(NoFill(AdEvent::Kind::BannerLoadFailed));
                          } else {
                              banner_ = BannerState::Shown;
                              Emit({AdEvent::Kind::BannerLoaded});
                          }
                      })
                      .id();
}

void SimulatedAdNetwork::HideBanner() {
    // A load cancelled here ends without any event, neither loaded nor failed.
    if (bannerLoad_) Timers::Get().Cancel(bannerLoad_);
    bannerLoad_ = 0;
    banner_ = BannerState::Hidden;
}

void SimulatedAdNetwork::ClickBanner() {
    if (banner_ == BannerState::Shown) EmitLater({AdEvent::Kind::BannerClicked});
}

void SimulatedAdNetwork::LoadInterstitial() {
    // One interstitial at a time: the call is ignored while one is loading, ready or showing.
    if (interstitial_ != FullScreenState::None) return;
    interstitial_ = FullScreenState::Loading;
    Timers::Get().StartSequence(this).WaitRealtime(kInterstitialLoadSeconds).Do([this] {
        if (failLoads) {
            // Back to None before the event, so the handler can ask for another load at once.
            interstitial_ = FullScreenState::None;
            Emit(NoFill(AdEvent::Kind::InterstitialLoadFailed));
        } else {
            interstitial_ = FullScreenState::Ready;
            Emit({AdEvent::Kind::InterstitialReady});
        }
    });
}

void SimulatedAdNetwork::ShowInterstitial() {
    // A call while loading or already showing fails too, and leaves the state as it was.
    if (interstitial_ != FullScreenState::Ready) {
        EmitLater(NoFill(AdEvent::Kind::InterstitialShowFailed));
        return;
    }
    // Set before the call returns, although the opened event comes later, so a second show call in
    // between is refused.
    interstitial_ = FullScreenState::Showing;
    closeShown_ = false;
    // The opened events come on a timer pass, then the close button after 2 real seconds, provided
    // the ad is still showing.
    Timers::Get()
        .StartSequence(this)
        .Do([this] {
            Emit({AdEvent::Kind::InterstitialOpened});
            Emit({AdEvent::Kind::InterstitialShowSucceeded});
        })
        .WaitRealtime(kCloseButtonDelaySeconds)
        .Do([this] { closeShown_ = interstitial_ == FullScreenState::Showing; });
}

void SimulatedAdNetwork::CloseInterstitial() {
    if (interstitial_ != FullScreenState::Showing || !closeShown_) return;
    // The state is None before the closed event is delivered, so its handler can load the next
    // interstitial; nothing here does that by itself.
    interstitial_ = FullScreenState::None;
    closeShown_ = false;
    EmitLater({AdEvent::Kind::InterstitialClosed});
}

void SimulatedAdNetwork::ClickInterstitial() {
    // A click only reports itself; the ad stays up until it is closed.
    if (interstitial_ == FullScreenState::Showing) EmitLater({AdEvent::Kind::InterstitialClicked});
}

void SimulatedAdNetwork::LoadRewarded() {
    if (rewarded_ != FullScreenState::None) return;
    rewarded_ = FullScreenState::Loading;
    Timers::Get().StartSequence(this).WaitRealtime(kRewardedLoadSeconds).Do([this] {
        if (failLoads) {
            // A failed load is reported as availability false, without an error code, and no retry
            // is scheduled here.
            rewarded_ = FullScreenState::None;
            AdEvent e{AdEvent::Kind::RewardedVideoAvailabilityChanged};
            e.available = false;
            Emit(e);
            return;
        }
        rewarded_ = FullScreenState::Ready;
        AdEvent e{AdEvent::Kind::RewardedVideoAvailabilityChanged};
        e.available = true;
        Emit(e);
    });
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    if (rewarded_ != FullScreenState::Ready) {
        EmitLater(NoFill(AdEvent::Kind::RewardedVideoShowFailed));
        return;
    }
    rewarded_ = FullScreenState::Showing;
    closeShown_ = false;
    // Unlike the interstitial, the close button waits for the whole 5-second video, so the reward
    // is granted before the player can close it.
    Timers::Get()
        .StartSequence(this)
        .Do([this] {
            Emit({AdEvent::Kind::RewardedVideoOpened});
            Emit({AdEvent::Kind::RewardedVideoStarted});
        })
        .WaitRealtime(kVideoSeconds)
        .Do([this] {
            if (rewarded_ != FullScreenState::Showing) return;
            Emit({AdEvent::Kind::RewardedVideoEnded});
            AdEvent r{AdEvent::Kind::RewardedVideoRewarded};
            r.rewardAmount = 1;
            r.rewardName = "Reward";
            Emit(r);
            // Set last, after the ended and rewarded events have been handed out.
            closeShown_ = true;
        });
}

void SimulatedAdNetwork::CloseRewardedVideo() {
    if (rewarded_ != FullScreenState::Showing || !closeShown_) return;
    rewarded_ = FullScreenState::None;
    closeShown_ = false;
    // The order matters to listeners: closed first, then no video available, then a new load. If
    // that load succeeds, availability turns true about 2 seconds later.
    Timers::Get().StartSequence(this).Do([this] {
        Emit({AdEvent::Kind::RewardedVideoClosed});
        AdEvent e{AdEvent::Kind::RewardedVideoAvailabilityChanged};
        e.available = false;
        Emit(e);
        LoadRewarded();
    });
}

}  // namespace plat
