#pragma once
// The play screen controller: starts every deal, runs the clock and the move counter, owns the buttons
// (new game, hint, undo / auto-win, settings, back) and handles the three ends of a game: the win, the
// offer to finish automatically, and the loss.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/PlayView.h"
#include "platform/Component.h"

class PopupController;

namespace plat {
class Node;
class UiButton;
class UiGroup;
class UiText;
}  // namespace plat

class PlayGameController : public plat::Component, public PlayView {
  public:
    static PlayGameController* instance;
    // Space declares a win and C a loss only when the program was started with --dev-keys, so a stray
    // key on a desktop can never falsify a player's records.
    static inline bool devKeys = false;

    // Scene-configured references (filled by the scene builder, never changed afterwards).
    plat::Node* loadingForAd = nullptr;
    ::PopupController* PopupController = nullptr;
    plat::UiGroup* PlayGame = nullptr;
    plat::UiButton* m_NewGame = nullptr;
    plat::UiButton* m_Hint = nullptr;
    plat::UiButton* m_Undo = nullptr;
    plat::UiButton* m_Setting = nullptr;
    plat::UiText* MoveText = nullptr;
    plat::UiText* TimeText = nullptr;
    std::array<plat::Node*, 2> switchUndoButton{};  // [0] undo face, [1] auto-win face
    plat::UiButton* AutoWin = nullptr;
    plat::UiButton* Win = nullptr;
    plat::UiButton* Lose = nullptr;
    plat::UiButton* Back = nullptr;
    plat::Node* LosePopUp = nullptr;
    plat::Node* AutoWinPopUp = nullptr;

    bool isPlayGame = false;
    bool isAuto = false;
    bool isLoseCounted = false;  // this deal's loss has gone into the statistics
    bool isUndoPressed = false;  // the undo button was pressed during this deal
    int m_MoveCount = 0;
    int m_Time = 0;

    static constexpr double kFirstDealDelaySeconds = 2.0;
    static constexpr double kNextDealDelaySeconds = 0.6;

    ~PlayGameController() override;
    void Awake() override;
    void Update() override;

    int MoveCount() const override { return m_MoveCount; }
    void SetMoveCount(int value) override;
    int Time() const { return m_Time; }
    void SetTime(int value);
    void ShowMove(int move);
    void ShowTime(int time);
    static std::string FormatTime(int time);

    void StartGame();
    void NewGame();
    void ContinueNewGame();
    void OnHideIntertitialBanner();
    void WaitForContinueNewGame();

    void StartTimeCount() override;
    void AddTime();
    void StopTimeCount();

    void ShowWin() override;
    void RunWin();
    void SaveGame();
    // Arcade scoring of a win that took `time` seconds: {stars, score}. The score is at least 1, so that a
    // very long win still counts as a played level and its stored text never carries a minus sign.
    static std::pair<int, int> ArcadeResult(int time);
    void ShowAutoWin() override;
    void RunAutoWin();
    void HideAutoPopUp();
    void ShowAutoWinButton(bool isShow);
    void ShowLose();
    void RunLose();
    void HideLosePopUp();
    void WaitTime(plat::Node* go);

    void ActiveUI(bool isPlay);
    void ActiveHintButton(bool isShow);
    void Hint();
    void Undo();
    void OnSettingClick();
    void OnButtonBackClick();
    void ShowPlayGame();
    void HidePlayGame();

    bool clockRunning() const { return clockId_ != 0; }

  private:
    uint64_t clockId_ = 0;
};
