#include "app/AdScreen.h"

#include <future>

#include "ads/AdManager.h"
#include "app/PosterScreen.h"
#include "app/UiKit.h"
#include "art/HouseAdArt.h"
#include "platform/Async.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"

namespace app {
namespace {
constexpr float kDesignWidth = 540.f;
constexpr float kCloseSize = 72.f;  // a full finger target

plat::SimulatedAdNetwork* Simulated() {
    AdManager* ad = AdManager::Instance;
    return ad ? dynamic_cast<plat::SimulatedAdNetwork*>(ad->network()) : nullptr;
}

// One full-screen advertisement's picture: drawn beside the loop once its ad has loaded (it may show at
// any moment then), handed to the node when drawn or when the ad shows, and let go when the ad is over;
// a full-screen picture is 8 MB on a large phone, and an ad that fails to load never needs it.
class FullScreenPicture {
  public:
    ~FullScreenPicture() {
        if (pending_.valid()) pending_.wait();
    }
    // Lets go of the picture and of one being drawn: the next Follow draws it for the screen size then.
    void Forget(plat::UiImage* image) {
        if (pending_.valid()) pending_.wait();
        pending_ = {};
        image->SetPicture(nullptr);
    }
    void Follow(plat::FullScreenState state, plat::UiImage* image, const char* name, int w, int h,
                bool video) {
        const bool wanted = state == plat::FullScreenState::Ready || state == plat::FullScreenState::Showing;
        if (!wanted) {
            if (pending_.valid()) pending_.wait();
            pending_ = {};
            if (image->picture()) image->SetPicture(nullptr);
            return;
        }
        if (!image->picture() && !pending_.valid())
            pending_ =
                std::async(plat::kBeside, [w, h, video] { return art::HouseInterstitial(w, h, video); });
        if (pending_.valid() && (state == plat::FullScreenState::Showing ||
                                 pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
            image->SetPicture(plat::MakePicture(name, pending_.get(), 1, 1));
    }

  private:
    std::future<plat::Image> pending_;
};

// Keeps the nodes in step with the network's state, once per frame.
class AdView : public plat::Component {
  public:
    plat::Node* banner = nullptr;
    plat::Node* interstitial = nullptr;
    plat::Node* rewarded = nullptr;
    plat::UiImage* interstitialImage = nullptr;
    plat::UiImage* rewardedImage = nullptr;
    plat::Node* interstitialClose = nullptr;
    plat::Node* rewardedClose = nullptr;
    int width = 0, height = 0;

    void Update() override {
        // A new window size: the full-screen pictures are drawn again for it (the nodes were scaled).
        if (plat::Scene* s = node()->scene(); s->screenWidth() != width || s->screenHeight() != height) {
            width = s->screenWidth();
            height = s->screenHeight();
            interstitialPicture_.Forget(interstitialImage);
            rewardedPicture_.Forget(rewardedImage);
        }
        plat::SimulatedAdNetwork* net = Simulated();
        const bool bannerShown = net && net->bannerState() == plat::BannerState::Shown;
        const auto ist = net ? net->interstitialState() : plat::FullScreenState::None;
        const auto rst = net ? net->rewardedState() : plat::FullScreenState::None;
        interstitialPicture_.Follow(ist, interstitialImage, "houseInterstitial", width, height, false);
        rewardedPicture_.Follow(rst, rewardedImage, "houseRewarded", width, height, true);
        Show(banner, bannerShown);
        Show(interstitial, ist == plat::FullScreenState::Showing);
        Show(rewarded, rst == plat::FullScreenState::Showing);
        Show(interstitialClose, ist == plat::FullScreenState::Showing && net->closeButtonShown());
        Show(rewardedClose, rst == plat::FullScreenState::Showing && net->closeButtonShown());
    }

  private:
    static void Show(plat::Node* n, bool on) {
        if (n && n->activeSelf() != on) n->SetActive(on);
    }
    FullScreenPicture interstitialPicture_, rewardedPicture_;
};

plat::Node* FullScreenAd(UiKit& kit, const std::string& name, plat::UiImage** image, plat::Node** close,
                         const std::string& closeHandler, std::function<void()> onClick,
                         std::function<void()> onClose) {
    plat::Scene& s = kit.scene();
    const float u = kit.u();
    const plat::Vec2 size{s.screenWidth() / u, s.screenHeight() / u};
    // The whole ad is one button: a press on it is a click on the advertisement, and nothing behind it
    // gets the touch.
    plat::UiButton* body = kit.Button(name, nullptr, {0.5f, 0.5f}, {0, 0}, size, nullptr, std::move(onClick));
    plat::Node* root = body->node();
    root->AddComponent<plat::UiGroup>();
    // The picture on a node of its own inside the button, so that a press on it reaches the button.
    *image = kit.Box("Picture", root, {0.5f, 0.5f}, {0, 0}, size)->AddComponent<plat::UiImage>(nullptr);
    plat::UiButton* x = kit.Button(
        closeHandler, root, {1, 1}, {-kCloseSize / 2 - 12, -kCloseSize / 2 - 12}, {kCloseSize, kCloseSize},
        kit.Pic(closeHandler + "Icon",
                [](float u) { return art::AdCloseButton(int(kCloseSize * u + 0.5f)); }),
        std::move(onClose));
    *close = x->node();
    x->node()->SetActive(false);
    root->SetActive(false);
    return root;
}
}  // namespace

AdScreen BuildAdScreen(plat::Scene& scene) {
    const float u = scene.screenWidth() / kDesignWidth;
    UiKit kit(scene, u);
    const float W = scene.screenWidth() / u;
    plat::Node* host = scene.CreateNode("AdView");
    auto* view = host->AddComponent<AdView>();
    view->width = scene.screenWidth();
    view->height = scene.screenHeight();

    plat::UiButton* banner = kit.Button(
        "Banner", nullptr, {0.5f, 0}, {0, kBannerDesignHeight / 2}, {W, kBannerDesignHeight},
        // Drawn when a banner first shows: the game may run without one.
        kit.LazyPic("houseBanner",
                    [W](float u) {
                        return art::HouseBanner(int(W * u + 0.5f), int(kBannerDesignHeight * u + 0.5f));
                    }),
        [] {
            if (auto* net = Simulated()) net->ClickBanner();
        });
    view->banner = banner->node();
    view->banner->SetActive(false);

    view->interstitial = FullScreenAd(
        kit, "Interstitial", &view->interstitialImage, &view->interstitialClose, "CloseInterstitial",
        [] {
            if (auto* net = Simulated()) net->ClickInterstitial();
        },
        [] {
            if (auto* net = Simulated()) net->CloseInterstitial();
        });
    view->rewarded = FullScreenAd(
        kit, "RewardedVideo", &view->rewardedImage, &view->rewardedClose, "CloseRewardedVideo", [] {},
        [] {
            if (auto* net = Simulated()) net->CloseRewardedVideo();
        });

    AdScreen out;
    out.buttons = kit.buttons();
    // The ad bodies take touches but are not buttons a player aims at.
    out.buttons.erase("Interstitial");
    out.buttons.erase("RewardedVideo");
    return out;
}

bool InterstitialShowing() {
    AdManager* ad = AdManager::Instance;
    return ad && ad->network() && ad->network()->interstitialState() == plat::FullScreenState::Showing;
}

void AddAdState(nlohmann::json& game) {
    AdManager* ad = AdManager::Instance;
    plat::AdNetwork* net = ad ? ad->network() : nullptr;
    const auto ist = net ? net->interstitialState() : plat::FullScreenState::None;
    game["ads"] = {{"banner", plat::StateName(net ? net->bannerState() : plat::BannerState::Hidden)},
                   {"interstitial", plat::StateName(ist)},
                   {"rewarded", plat::StateName(net ? net->rewardedState() : plat::FullScreenState::None)},
                   {"hintTaps", ad ? ad->counterEveryHintTap : 0},
                   {"undoTaps", ad ? ad->counterEveryUndoTap : 0},
                   {"timeScale", plat::Time::timeScale()}};
    nlohmann::json events = nlohmann::json::array();
    for (auto& e : plat::AnalyticsSink::Get().TakeRecent())
        events.push_back({{"name", e.name}, {"time", e.time}});
    game["analytics"] = std::move(events);
    if (!game.contains("popups")) game["popups"] = nlohmann::json::array();
    if (ist == plat::FullScreenState::Showing) game["popups"].push_back("Interstitial");
    if (net && net->rewardedState() == plat::FullScreenState::Showing)
        game["popups"].push_back("RewardedVideo");
    if (PosterShowing()) game["popups"].push_back("Poster");
}

}  // namespace app
