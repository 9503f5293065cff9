#pragma once
// The result popup that opens over the table when a deal is won. Classic play lists the three best times
// and this game's time; arcade play shows one to three stars and the level number. Opening it writes the
// win statistics and either offers the rate prompt or requests an interstitial; its next button leads
// through the celebration to the next deal, and in arcade play retry replays the level unsaved.
#include <array>
#include <cstdint>
#include <string>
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

    // The popup's texts for a win of this time with the figures of now (best times, level), laid while it
    // is hidden and drawn beside when textsBeside is on: its first frame then draws none of them. Opening
    // lays them again, so a figure changed since shows as it is.
    void LayTextsAhead(int time);
    bool textsBeside = false;  // the windowed game's; headless runs draw texts in the frame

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
    static int LevelShown();
    static void LayText(plat::UiText* text, const std::string& value);
    void LayClassicTexts(int time, const std::vector<int>& topscore);
    uint64_t closing_ = 0;
    uint64_t ratePending_ = 0;  // the rate prompt's wait, while it runs
    bool rateFromDailyAllowance_ = false;
    bool shown_ = false;
};
