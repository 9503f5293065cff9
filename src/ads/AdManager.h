#pragma once
// Stands where the ad manager will be: it keeps the app's store link and the two button-press counters
// that pace interstitials, and takes interstitial requests. There is no ad network yet, so a request is
// counted and logged, nothing more.
#include <string>

#include "platform/Component.h"
#include "platform/render/Picture.h"

class AdManager : public plat::Component {
  public:
    static AdManager* Instance;

    int counterEveryHintTap = 0;
    int counterEveryUndoTap = 0;
    int tapEvery5Hint = 5;
    int tapEvery5Undo = 5;
    std::string storeLink;
    std::string applinkURL;
    plat::PictureRef marketingTexture;

    int interstitialRequests = 0;

    ~AdManager() override;
    void Awake() override;

    void ShowInterestial();
    // Opens the app's page in the store.
    void RateUs();
    void LogScene(const std::string& eventName);
    void ShowBanner();
    void HideBanner();
};
