#pragma once
// The one way into the ad network (banner, interstitial, rewarded video), the analytics events and the
// store pages. At start it fetches the remote settings text that names the cross-promotion poster and
// downloads the poster's picture. It also holds the hint and undo press counters that pace interstitials.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "platform/Component.h"
#include "platform/ads/AdNetwork.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Picture.h"

class AdManager : public plat::Component {
  public:
    static AdManager* Instance;
    // The network the next AdManager starts with (tests hand in their own); the house ads when unset.
    static inline std::function<std::unique_ptr<plat::AdNetwork>()> makeNetwork;

    int counterEveryHintTap = 0;
    int counterEveryUndoTap = 0;
    int tapEvery5Hint = 5;
    int tapEvery5Undo = 5;
    std::string base_urlget;
    std::string MainString;
    std::vector<std::string> splitedString;
    std::string texturelinkURL;
    std::string applinkURL;
    std::string marketingAppName;
    plat::PictureRef marketingTexture;
    static inline std::string appKey;
    // This app's store link (set from the deployment at start); `storeLink` is the same text.
    std::string applink;
    std::string& storeLink = applink;
    std::string moreGamesLink;

    int interstitialRequests = 0;
    // True once GetAllData and GetTexture have ended, whatever the outcome.
    bool remoteSettingsDone = false;
    bool textureDone = false;

    ~AdManager() override;
    void Awake() override;
    void Start() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterestial();
    void ShowReward(std::function<void()> onClosed);
    // Opens the app's page in the store.
    void RateUs();
    void MoreGames();
    // A named analytics event, as one JSON line in the data folder's analytics.jsonl.
    void LogScene(const std::string& eventName);
    void GetAllData();
    void GetTexture();

    // Splits the remote text at every comma and trims each piece.
    static std::vector<std::string> SplitSettings(const std::string& text);

    plat::AdNetwork* network() { return network_.get(); }

  private:
    void OnAdEvent(const plat::AdEvent& e);
    plat::HttpLimits Limits(size_t maxBytes) const;

    // The destroyed duplicate of a second AdManager never touches the ad network or the statics.
    bool duplicate_ = false;
    bool openedAnalytics_ = false;
    std::unique_ptr<plat::AdNetwork> network_;
    std::unique_ptr<plat::HttpClient> http_;
};
