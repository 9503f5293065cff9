#pragma once
// The settings screen: three sub-panels that replace each other in place (settings: volume, draw mode,
// privacy link; statistics: nine figures per draw mode with two tabs and a reset; rules), a strip of
// buttons that changes with the panel, and a back button to wherever the screen was opened from.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/render/Picture.h"

namespace plat {
class Animator;
class Node;
class UiGroup;
class UiImage;
class UiSlider;
class UiText;
}  // namespace plat

class SettingController : public plat::Component {
  public:
    static constexpr const char* kActivePanelKey = "ActiveSettingPanel";

    plat::UiGroup* alpha = nullptr;    // for cross-fades
    plat::UiGroup* Setting = nullptr;  // for its own show and hide
    plat::Animator* animation = nullptr;
    bool IsPlayGame = false;

    plat::UiSlider* soundSlider = nullptr;
    plat::UiText* percentage = nullptr;
    plat::UiImage* OneDraw = nullptr;
    plat::UiImage* ThreeDraw = nullptr;
    std::array<plat::PictureRef, 2> oneDrawRaw{};  // [0] selected, [1] not
    std::array<plat::PictureRef, 2> threeDrawRaw{};
    std::array<plat::Node*, 3> panels{};  // settings, statistics, rules
    std::array<plat::Animator*, 3> panelAnimations{};
    plat::Animator* buttonsAnimation = nullptr;
    plat::Animator* settingControlAnimation = nullptr;
    std::array<plat::UiText*, 9> gameData{};
    // [0] draw-one tab selected, [1] draw-one tab not, [2] draw-three tab selected, [3] draw-three tab not.
    std::array<plat::Node*, 4> drawButtons{};
    std::string privacyURL;
    bool IsCoroRunning = false;

    // The statistics row names after the "D1_" or "D3_" prefix, in row order.
    static const std::array<const char*, 9> kStatKeys;
    // "mm : ss"; the minutes run on past 59, so an hour-long game never reads as a short one.
    static std::string TimeText(int seconds);

    void Start() override;

    void InitMode();
    void ShowSetting(bool isPlayGame);
    void HideSetting();
    void SetSound();
    void SettingMode(bool isOneMode);
    void CheckUiMode();
    void StatsClick();
    void StatsBackClick();
    void RulesClick();
    void RulesBackClick();
    void GetGameData(int mode);
    void OnResetGameDataClick();
    void PrivacyClick();
    void OnBackClick();
    void ActiveDeactivePanel(plat::Animator* anim1, plat::Animator* anim2);

    // The stored open sub-panel, 0..2.
    static int ActivePanel();

  private:
    void SwitchTo(int panel);
};
