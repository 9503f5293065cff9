#pragma once
// The app shell's long-lived object: it owns the arcade progress in memory and every stored value of the
// player (draw mode, card back, best classic times, statistics, the daily rate allowance), creating the
// missing defaults and mending what a damaged store holds when the game starts.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Scene.h"
#include "shell/MapData.h"

namespace plat {
class Animator;
class Node;
class SettingsStore;
class UiGroup;
class UiImage;
}  // namespace plat
class CardPackController;
class HomeController;
class LoadingController;
class MapsController;
class PlayGameController;
class PopUpMsgController;
class PopUpRateController;
class SettingController;

class SceneManager : public plat::Component {
  public:
    enum class eGameMode : int { Arcade = 0, Classis = 1 };

    static SceneManager* instance;

    static constexpr const char* GAME_MODE = "GAME_MODE";
    static constexpr const char* CARD_BACK = "CARD_BACK";
    static constexpr const char* USER_DATA = "USER_DATA";
    static constexpr const char* TOP_SCORE = "TOP_SCORE";
    static constexpr int NumberTopScore = 3;
    static constexpr int kEmptyTopScore = 10000;  // an empty place in the best times
    static constexpr int kCardBackCount = 9;
    // Seconds the loading overlay stays before a delayed new deal.
    static constexpr double TIME_DELAY_SHOW_LOADING = 1.0;
    // A progress text longer than this cannot be ours (twelve fresh maps take about 1.5 KB).
    static constexpr size_t kMaxUserDataBytes = 64 * 1024;

    // One map per page of the map screen, twenty levels each: 240 levels, enough to unlock every back.
    int MapNumber = 12;
    int LevelPerMap = 20;
    int CurrentLevel = 0;  // 0-based over all maps
    int CurrentMap = 0;    // map key of the level last saved
    MapDataRef CurrentMapData;
    int NumberLevelShowPopUp = 20;
    int counterRateDaily = 2;
    bool isPlayGame = false;
    eGameMode m_GameMode = eGameMode::Classis;

    std::map<int, std::vector<MapDataRef>> AllMapData;

    // The text form of today's date at midnight, compared with "Daily_Rate"; tests set a fixed day.
    static inline std::function<std::string()> Today;
    static std::string LocalToday();

    ~SceneManager() override;
    void Awake() override;

    void CreateNewDataUser();
    void LoadUserData();
    void SaveData();
    void SavePoint();
    void SaveTopScore(int time);
    std::vector<int> GetTopScore();
    int GetCardBack();
    void SetCardBack(int cardBack);
    bool IsModeOneDraw();
    void SettingMode(bool isOneMode);
    void ClearData();
    int GetCurrentLevel();

    // "D1_" while the stored draw mode is draw one, "D3_" otherwise: the prefix of the statistics keys.
    std::string StatsPrefix();
    // Keeps the best arcade score of the current draw mode under its "Highest Score" key.
    void SaveHighestScore(int score);

    // ---- screens and navigation (SceneManagerScreens.cpp) ----
    enum class ObjectManager : int { MainMenu = 0, Message = 1, PlayGame = 2, Option = 3 };
    enum class ObjectDialog : int { WinLose = 0 };
    enum class TypeInit : int { Immediately = 0, Delays = 1 };

    ::HomeController* HomeController = nullptr;
    ::SettingController* SettingController = nullptr;
    ::CardPackController* CardPackController = nullptr;
    ::LoadingController* LoadingController = nullptr;
    ::PlayGameController* PlayGameController = nullptr;
    MapsController* mapsController = nullptr;
    ::PopUpRateController* PopUpRateController = nullptr;
    ::PopUpMsgController* PopUpMsgController = nullptr;
    plat::Animator* marketing = nullptr;  // the cross-promotion poster
    plat::UiImage* poster = nullptr;
    plat::Node* loadingForAd = nullptr;
    float widthSize = 800;
    plat::Node* preScene = nullptr;
    plat::Node* preDialog = nullptr;
    std::map<std::string, plat::NodeTemplate> screenTemplates;  // by ObjectManager name

    // Shown: alpha 1, touches, at (0, 0). Hidden: alpha 0, no touches, far out of view at (10000, 10000).
    static void ShowGroup(plat::UiGroup* g);
    static void HideGroup(plat::UiGroup* g);
    static bool IsVisible(const plat::UiGroup* g);  // alpha exactly 1
    static plat::Animator* AnimatorOf(plat::UiGroup* g);

    void Start() override;
    void Update() override;
    void WaitForPanelAnimations(plat::UiGroup* cg1, plat::UiGroup* cg2, plat::Animator* anim1,
                                plat::Animator* anim2);
    void OnButtonBackNativeClick();
    void PosterClick();
    void PosterCloseClick();
    void ShowPosterIfAny();
    void ShowBannerAds();
    void WaitForContinueGame();
    void InitGameScene(ObjectManager nameObj, TypeInit typeInit);
    void InitDialog(ObjectManager nameObj, TypeInit typeInit);

  private:
    int switching_ = 0;  // changes of screen begun and not yet ended
    plat::SettingsStore& Store();
    void RepairStore();
    void InitMode();
    void RefillDailyRate();
    plat::Node* FromTemplate(ObjectManager nameObj, TypeInit typeInit, plat::Node*& slot,
                             plat::Vec2 designSize);
};
