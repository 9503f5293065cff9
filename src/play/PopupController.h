#pragma once
// The result popup that opens over the table when a deal is won. Classic play lists the three best times
// and this game's time; arcade play shows one to three stars and the level number. Opening it writes the
// win statistics and either offers the rate prompt or requests an interstitial; its next button leads
// through the celebration to the next deal, and in arcade play retry replays the level unsaved.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace plat {
class Node;
class UiButton;
class UiGroup;
class UiText;
}  // namespace plat

class PopupController : public plat::Component {
  public:
    static PopupController* instance;

    plat::UiGroup* Alpha = nullptr;
    plat::Node* Stars = nullptr;
    plat::Node* Panel = nullptr;
    std::array<plat::Node*, 3> Star{};
    plat::Node* TopScore = nullptr;
    plat::Node* WinImage = nullptr;
    std::array<plat::UiText*, 3> Top{};
    plat::UiText* YourScore = nullptr;
    plat::UiText* Level = nullptr;
    plat::UiButton* Retry = nullptr;

    // Seconds of game time between the popup opening and the rate prompt.
    static constexpr double kRateDelaySeconds = 2.0;

    ~PopupController() override;
    void Awake() override;

    void ShowPopup(int time);
    void ShowPopUpModeClassis(int time, const std::vector<int>& topscore);
    void ShowPopUpModeArcade(int time);
    void SaveRecords();
    void HidePopup();
    void OnButtonNextClick();
    void OnButtonRetryClick();
    void showRatePop();

    // Shown from ShowPopup until HidePopup starts closing it.
    bool isShown() const { return shown_; }

  private:
    void WaitTime();
    uint64_t closing_ = 0;
    uint64_t ratePending_ = 0;  // the rate prompt's wait, while it runs
    bool rateFromDailyAllowance_ = false;
    bool shown_ = false;
};
