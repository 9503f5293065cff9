#pragma once
// The arcade map screen: twelve pages of twenty level buttons on a horizontal scroll view, a mini-map
// that marks the page in view, arrows that glide to the next or previous page, and the back and like
// buttons. The page in view is remembered across runs under "LastActiveMap".
#include <vector>

#include "platform/Component.h"

namespace plat {
class Animator;
class Node;
class UiGroup;
class UiScrollView;
}  // namespace plat
class LevelController;

class MapsController : public plat::Component {
  public:
    static constexpr int kPages = 12;
    static constexpr float kPageStep = 0.090909f;
    // A glide closer to its target than this (about a pixel of a 540-wide page) lands on it: the lerp
    // alone never gets there exactly and would keep the glide running for good.
    static constexpr float kGlideSnap = 0.0002f;
    // The scroll position where each page begins; a page ends where the next begins, the last at 1.0.
    static const float kPageFrom[kPages + 1];

    plat::UiGroup* map = nullptr;
    plat::Animator* animation = nullptr;
    std::vector<plat::Node*> miniMap;  // one per page, only the current one active
    int currentMap = 0;
    int CurrentLevelUnlock = 0;
    std::vector<LevelController*> CurrentLevelList;
    plat::UiScrollView* scrollView = nullptr;
    std::vector<float> idValue;
    bool leftButtonPressed = false;
    bool rightButtonPressed = false;
    float lerpValue = 0;
    bool isScrolled = false;

    void Start() override;
    void Update() override;

    void InitData();
    int CheckCurrentMap();
    void InitDataLevel();
    void ShowMiniMap();
    void ShowMap();
    void HideMap();
    void LeftArrow();
    void RightArrow();
    void OnBackClick();
    void OnLikeClick();
    void Scrolling(bool scroll);
    void GetIdValue();
    void GetNewValue(const char* ButtonName);
    void GetCurrentMap();

    bool gliding() const { return !isScrolled && (leftButtonPressed || rightButtonPressed); }

  private:
    void KeepFramesWhileGliding();
};
