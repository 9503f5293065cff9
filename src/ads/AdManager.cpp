/*
 * Runs the game's single ad manager: Awake claims the static Instance and copies the deployment's
 * addresses, then Start creates the network and begins fetching the remote settings. Ad events
 * come back through OnAdEvent, which stops game time and sound while a full-screen ad is up. The
 * remote text is fetched first and, if it has at least three pieces, leads on to the poster's
 * picture. Both downloads are waited for by timer sequences owned by this object, which the
 * destructor cancels.
 */
#include "ads/AdManager.h"

#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/Digest.h"
#include "platform/audio/AudioOutput.h"

// Set by the first manager to awake and cleared by that one's destructor, so it is null before and
// after its life.
AdManager* AdManager::Instance = nullptr;

namespace {
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    // The length runs from the first to the last character that isn't white space, both included:
    // for " a b " these are at 1 and 3, giving 3 characters, "a b". Inner spaces stay.
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

std::string Describe(const plat::AdEvent& e) {
    using K = plat::AdEvent::Kind;
    std::string line = std::string("Ad event: ") + plat::AdEventName(e.kind);
    // Either a non-zero code or a description is enough to add the pair, so a code of 0 can appear
    // beside a text.
    if (e.errorCode || !e.description.empty())
        line += " (code " + std::to_string(e.errorCode) + ", " + e.description + ")";
    if (e.kind == K::RewardedVideoRewarded)
        line += " (" + std::to_string(e.rewardAmount) + " " + e.rewardName + ")";
    if (e.kind == K::RewardedVideoAvailabilityChanged)
        line += e.available ? " (available)" : " (not available)";
    return line;
}
}  // namespace

AdManager::~AdManager() {
    // A duplicate has made no network, opened no log and started no timers, so it must leave the
    // shared state to the real instance.
    if (duplicate_) return;
    // The waiting download steps capture this object, so they must be dropped before it goes.
    plat::Timers::Get().CancelOwned(this);
    // A full-screen ad going away with the game must not leave time stopped or sound paused.
    if (network_ && (network_->interstitialState() == plat::FullScreenState::Showing ||
                     network_->rewardedState() == plat::FullScreenState::Showing)) {
        plat::Time::SetTimeScale(1);
        plat::AudioOutput::Get().SetPaused(false);
    }
    // The handler captures this object as well; it is detached while the network, destroyed after
    // this body, still exists.
    if (network_) network_->onEvent = nullptr;
    if (openedAnalytics_) plat::AnalyticsSink::Get().Close();
    if (Instance == this) Instance = nullptr;
}

void AdManager::Awake() {
    if (Instance && Instance != this) {
        // The mark is set here because Start and the destructor test it to stay out of the way;
        // the first instance remains in force.
        duplicate_ = true;
        if (node()) node()->SetActive(false);
        return;
    }
    Instance = this;
    if (node()) node()->DontDestroyOnLoad();
    const ads::Deployment& d = ads::CurrentDeployment();
    // These are copies taken once: a deployment changed later doesn't reach them, whereas the
    // timeouts are read afresh for each request in Limits.
    base_urlget = d.remoteSettingsUrl;
    appKey = d.appKey;
    applink = d.applink;
    moreGamesLink = d.makerPage;
    plat::AnalyticsSink::Get().TakeRecent();  // a new game's dump starts with its own events
    if (plat::Runtime* rt = plat::Runtime::Get(); rt && !rt->config().dataDir.empty()) {
        // Remembered so that the destructor closes the sink only if this object opened it.
        openedAnalytics_ = true;
        plat::AnalyticsSink::Get().Open(rt->config().dataDir + "/analytics.jsonl");
    }
}

void AdManager::Start() {
    if (duplicate_) return;
    network_ = makeNetwork
                   ? makeNetwork()
                   : std::make_unique<plat::SimulatedAdNetwork>(ads::CurrentDeployment().adsFailLoads);
    network_->SetClientSideCallbacks(true);
    const std::string id = network_->AdvertisingId();
    // The identifier is personal data: only a digest of it ever reaches the log.
    plat::Log::Info("Advertising id digest: " + plat::ShortDigest(id));
    network_->ValidateIntegration();
    network_->SetUserId(id);
    plat::Log::Info("Ad network version: " + network_->Version());
    // Attached before Init and the first load, so that events raised by either already find their
    // handler.
    network_->onEvent = [this](const plat::AdEvent& e) { OnAdEvent(e); };
    network_->Init(appKey);
    network_->LoadInterstitial();
    GetAllData();
}

void AdManager::OnAdEvent(const plat::AdEvent& e) {
    using K = plat::AdEvent::Kind;
    plat::Log::Info(Describe(e));
    switch (e.kind) {
        case K::InterstitialShowSucceeded:
        case K::RewardedVideoOpened:
            // Sound and time stop together when an ad opens, and both closing cases below undo
            // both; a new full-screen kind needs the same pair, or the game stays frozen.
            plat::AudioOutput::Get().SetPaused(true);
            plat::Time::SetTimeScale(0);
            break;
        case K::InterstitialClosed:
            plat::Time::SetTimeScale(1);
            plat::AudioOutput::Get().SetPaused(false);
            // The next interstitial is loaded as soon as one closes, so that a later request can
            // find it ready.
            if (network_) network_->LoadInterstitial();
            break;
        case K::RewardedVideoClosed:
            plat::AudioOutput::Get().SetPaused(false);
            plat::Time::SetTimeScale(1);
            break;
        default:
            break;
    }
}

void AdManager::ShowBanner() {
    plat::Log::Info("Banner requested");
    if (network_) network_->LoadBanner();
}

void AdManager::HideBanner() {
    plat::Log::Info("Banner hidden");
    if (network_) network_->HideBanner();
}

void AdManager::ShowInterestial() {
    // Counted before any test, so the number includes requests that showed nothing.
    ++interstitialRequests;
    if (!network_) return;
    if (network_->IsInterstitialReady()) {
        plat::Log::Info("Interstitial requested: showing the loaded one");
        network_->ShowInterstitial();
    } else {
        plat::Log::Info("Interstitial requested: none loaded, loading one");
        // This request shows no ad: the one loaded now serves a later request.
        network_->LoadInterstitial();
    }
}

void AdManager::ShowReward(std::function<void()>) {
    if (network_ && network_->IsRewardedVideoAvailable())
        network_->ShowRewardedVideo();
    else
        plat::Log::Info("Rewarded video requested: none available");
}

void AdManager::RateUs() {
    if (auto* rt = plat::Runtime::Get()) rt->links().Open(applink);
}

void AdManager::MoreGames() {
    if (auto* rt = plat::Runtime::Get()) rt->links().Open(moreGamesLink);
}

void AdManager::LogScene(const std::string& eventName) {
    plat::AnalyticsSink::Get().Log(eventName);
}

plat::HttpLimits AdManager::Limits(size_t maxBytes) const {
    const ads::Deployment& d = ads::CurrentDeployment();
    plat::HttpLimits l;
    l.connectTimeoutMs = d.connectTimeoutMs;
    l.totalTimeoutMs = d.totalTimeoutMs;
    l.maxBytes = maxBytes;
    return l;
}

// The result has at least one piece, even for an empty text, and empty pieces are kept so that
// positions hold: "a, b,,c" gives "a", "b", "" and "c".
std::vector<std::string> AdManager::SplitSettings(const std::string& text) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        pieces.push_back(
            Trim(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        // The piece after the last comma has been added by now, so the loop ends here, not before
        // the push.
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return pieces;
}

void AdManager::GetAllData() {
    // Shared by the missing address and the failed download, so whoever watches remoteSettingsDone
    // isn't left waiting. No picture is requested on this path, and textureDone stays as it was.
    auto failed = [this](const std::string& why) {
        plat::Log::Info("Error : " + why);
        plat::Log::Info("Not Connected");
        remoteSettingsDone = true;
    };
    if (base_urlget.empty()) {
        failed("no remote settings address in this deployment");
        return;
    }
    if (!http_) http_ = plat::MakeHttpClient();
    plat::HttpRequestRef req = http_->GetText(base_urlget, Limits(plat::kMaxTextBytes));
    // The request runs while frames go on: the sequence waits until it is done, and its steps hold
    // their own copies of req because this function has returned by then.
    plat::Timers::Get().StartSequence(this).WaitWhile([req] { return !req->done(); }).Do([this, req, failed] {
        const plat::HttpResult& r = req->result();
        if (!r.ok) {
            failed(r.error);
            return;
        }
        plat::Log::Info("Data : " + r.body);
        MainString = r.body;
        remoteSettingsDone = true;
        if (MainString.empty()) return;
        splitedString = SplitSettings(MainString);
        // Pieces are read by position: picture address, store link, app name. A short text fills
        // only the leading fields, so "pic,link" sets two and never reaches GetTexture.
        texturelinkURL = splitedString[0];
        if (splitedString.size() < 2) return;
        applinkURL = splitedString[1];
        if (splitedString.size() < 3) return;
        marketingAppName = splitedString[2];
        GetTexture();
    });
}

void AdManager::GetTexture() {
    if (!http_) http_ = plat::MakeHttpClient();
    plat::HttpRequestRef req = http_->GetPicture(texturelinkURL, Limits(plat::kMaxPictureBytes));
    plat::Timers::Get().StartSequence(this).WaitWhile([req] { return !req->done(); }).Do([this, req] {
        plat::HttpResult& r = req->result();
        if (r.ok) {
            // The size is read before the picture is moved from, in a statement of its own,
            // because the order in which call arguments are evaluated isn't fixed.
            const float w = float(r.picture.width), h = float(r.picture.height);
            marketingTexture = plat::MakePicture("marketingTexture", std::move(r.picture), w, h);
        } else {
            plat::Log::Warn("error:" + r.error);
        }
        // Set for either outcome; after a failure marketingTexture keeps what it held, so its
        // value has to be checked as well.
        textureDone = true;
    });
}
