// SceneManager's start-up and navigation: the screens' show and hide convention, the cross-fade between
// screens, the device back button, the banner and the cross-promotion poster.
#include <string>

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Input.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Timers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "shell/CardPackController.h"
#include "shell/HomeController.h"
#include "shell/LoadingController.h"
#include "shell/MapsController.h"
#include "shell/PopUpMsgController.h"
#include "shell/PopUpRateController.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"

namespace {
constexpr float kHidden = 10000.f;
constexpr double kBannerDelaySeconds = 0.5;

// Gives null when there is no settings screen or that panel has no animator, so callers test one
// pointer. The panel number is used as an index unchecked; callers pass the result of ActivePanel,
// which stays within 0 to 2.
plat::Node* PanelNode(SettingController* s, int panel) {
    return s && s->panelAnimations[panel] ? s->panelAnimations[panel]->node() : nullptr;
}
}  // namespace

// A null group is accepted here and in HideGroup, so a change of screen can be asked for with a
// missing side. A group that is given must have a node, which is used without a check.
void SceneManager::ShowGroup(plat::UiGroup* g) {
    if (!g) return;
    g->SetAlpha(1);
    g->SetBlocksTouches(true);
    g->node()->SetLocalPosition({0, 0, 0});
}

void SceneManager::HideGroup(plat::UiGroup* g) {
    if (!g) return;
    g->SetAlpha(0);
    g->SetBlocksTouches(false);
    g->node()->SetLocalPosition({kHidden, kHidden, 0});
}

// The exact comparison fits because ShowGroup writes 1 itself. A group at any other alpha, such as
// one partly faded, counts as not visible.
bool SceneManager::IsVisible(const plat::UiGroup* g) {
    return g && g->alpha() == 1.0f;
}

plat::Animator* SceneManager::AnimatorOf(plat::UiGroup* g) {
    return g && g->node() ? g->node()->GetComponent<plat::Animator>() : nullptr;
}

// Every controller is optional. The banner is only queued at the end, so it does not hold up the
// hiding of the screens.
void SceneManager::Start() {
    if (LoadingController) LoadingController->ShowLoading();
    if (HomeController) HomeController->HideHome();
    if (SettingController) SettingController->HideSetting();
    if (CardPackController) CardPackController->HideCardPack();
    if (PlayGameController) PlayGameController->HidePlayGame();
    if (mapsController) mapsController->HideMap();
    if (PopUpRateController) PopUpRateController->HidePopUpRate();
    if (PopUpMsgController) PopUpMsgController->HidePopUp();
    ShowBannerAds();
}

void SceneManager::Update() {
    if (plat::Input::Get().GetKeyDown("escape")) OnButtonBackNativeClick();
}

void SceneManager::ShowBannerAds() {
    // The ad manager is looked up when the wait is over, not when it is queued, so one that
    // appears within that half second is still found.
    plat::Timers::Get().StartSequence(this).Wait(kBannerDelaySeconds).Do([] {
        if (AdManager::Instance) AdManager::Instance->ShowBanner();
    });
}

void SceneManager::WaitForContinueGame() {
    plat::Timers::Get().StartSequence(this).Wait(TIME_DELAY_SHOW_LOADING).Do([this] {
        if (loadingForAd) loadingForAd->SetActive(false);
    });
}

// Queues the whole change on one sequence: closing clip, wait, swap of the groups, opening clip,
// wait. With clips of 0.3 and 0.5 seconds the change ends about 0.8 seconds after it begins.
// Without anim1 the closing part is left out, and without anim2 the last wait is zero.
void SceneManager::WaitForPanelAnimations(plat::UiGroup* cg1, plat::UiGroup* cg2, plat::Animator* anim1,
                                          plat::Animator* anim2) {
    auto panel = [] { return SettingController::ActivePanel(); };
    ::SettingController* settings = SettingController;
    // The screen being left takes no more presses: a second button pressed during its closing clip
    // would start a second change of screen, and both screens would end up shown.
    if (cg1) cg1->SetBlocksTouches(false);
    // A counter and not a flag, because this method does not refuse a second change while one is
    // running. With two overlapping, the back key stays off until both have reached their last
    // step.
    ++switching_;
    plat::Sequence& seq = plat::Timers::Get().StartSequence(this);
    if (anim1) {
        seq.Do([anim1, settings, panel] {
            anim1->Play("Close");
            // The settings screen is recognised by its node's name. Its sub-panel and button strip
            // have animators of their own, so they must be closed along with the screen.
            if (anim1->node() && anim1->node()->name() == "Settings" && settings) {
                const int p = panel();
                if (settings->panelAnimations[p]) settings->panelAnimations[p]->Play("Close");
                if (settings->buttonsAnimation)
                    settings->buttonsAnimation->Play(p == 1   ? "Stats To Home Buttons"
                                                     : p == 2 ? "Rule To Home Buttons"
                                                              : "Default Buttons Close");
            }
        });
        // The wait stands before the panel is switched off; otherwise the panel would vanish in
        // the middle of its closing clip.
        seq.Wait(anim1->ClipLength("Close"));
        seq.Do([settings, panel] {
            // This runs after any closing clip, not just that of the settings: leaving home also
            // switches off the stored sub-panel. It comes back on when settings are the screen
            // being opened.
            if (plat::Node* n = PanelNode(settings, panel())) n->SetActive(false);
        });
    }
    // One step hides the old group and shows the new one, so the two are not fully shown together.
    // ShowGroup also gives back the touches that an earlier departure took from the screen now
    // returning.
    seq.Do([cg1, cg2, anim2, settings, panel] {
        HideGroup(cg1);
        ShowGroup(cg2);
        // Returning here ends this step only; the sequence still goes on to lower the counter.
        if (!anim2) return;
        anim2->Play("Open");
        if (!anim2->node() || anim2->node()->name() != "Settings" || !settings) return;
        const int p = panel();
        // The panel may have been switched off by an earlier change, so its node is made active
        // before its clip starts.
        if (plat::Node* n = PanelNode(settings, p)) n->SetActive(true);
        if (settings->panelAnimations[p]) settings->panelAnimations[p]->Play("Open");
        // Panel 1 holds the statistics, which open on the draw-one figures whatever draw mode is
        // in use.
        if (p == 1) settings->GetGameData(0);
        if (settings->buttonsAnimation)
            settings->buttonsAnimation->Play(p == 1   ? "Home To Stats"
                                             : p == 2 ? "Home To Rule"
                                                      : "Default Buttons");
    });
    seq.Wait(anim2 ? anim2->ClipLength("Open") : 0.f);
    // Must stay the last step and be reached on every route through the sequence, since the back
    // key does nothing while the count is above zero.
    seq.Do([this] { --switching_; });
}

// Tries the screens in a fixed order and acts on the first visible one: home quits, the map goes
// home, card backs go to settings, settings go to the table or home, and the table goes home.
void SceneManager::OnButtonBackNativeClick() {
    // Until a change of screen has ended, no screen is the one the key should act on.
    if (switching_ > 0) return;
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    ::HomeController* home = HomeController;
    ::SettingController* settings = SettingController;
    ::PlayGameController* play = PlayGameController;
    plat::Animator* homeAnim = home ? home->animation : nullptr;
    if (home && IsVisible(home->Alpha)) {
        // The platform constant only chooses the log text; Quit is called in both cases.
        plat::Log::Info(plat::kCanQuit ? "Back on the home screen: closing the game"
                                       : "Back on the home screen: a page stays open");
        if (plat::Runtime* rt = plat::Runtime::Get()) rt->Quit();
        return;
    }
    if (mapsController && IsVisible(mapsController->map)) {
        WaitForPanelAnimations(mapsController->map, home ? home->Alpha : nullptr, mapsController->animation,
                               homeAnim);
        return;
    }
    if (CardPackController && IsVisible(CardPackController->CardBackController)) {
        WaitForPanelAnimations(CardPackController->CardBackController, settings ? settings->alpha : nullptr,
                               CardPackController->animation, settings ? settings->animation : nullptr);
        // The card backs open from home only: settings reached from them lead back home, not to a table
        // left earlier (whose cards would take no touch there).
        if (settings) settings->IsPlayGame = false;
        if (settings) settings->CheckUiMode();
        return;
    }
    if (settings && IsVisible(settings->Setting)) {
        // IsPlayGame was set when settings were opened and decides the way back. If it is set but
        // there is no play screen, the way leads home instead.
        if (settings->IsPlayGame && play)
            WaitForPanelAnimations(settings->alpha, play->PlayGame, settings->animation,
                                   AnimatorOf(play->PlayGame));
        else
            WaitForPanelAnimations(settings->alpha, home ? home->Alpha : nullptr, settings->animation,
                                   homeAnim);
        return;
    }
    // Only the play screen is left; under the loading overlay there is nothing to go back from.
    if (!play || !IsVisible(play->PlayGame)) return;
    WaitForPanelAnimations(play->PlayGame, home ? home->Alpha : nullptr, AnimatorOf(play->PlayGame),
                           homeAnim);
    // SettingController::OnBackClick clears this same flag when settings lead home, so the two
    // exits leave it in opposite states.
    if (home) home->isPlayGame = true;
}

void SceneManager::ShowPosterIfAny() {
    AdManager* ad = AdManager::Instance;
    if (!ad || !marketing || !poster) return;
    // A link equal to the store link counts as nothing to promote, just like a missing link or
    // picture.
    if (ad->applinkURL.empty() || ad->applinkURL == ad->storeLink || !ad->marketingTexture) return;
    poster->SetPicture(ad->marketingTexture);
    marketing->Play("Open");
}

void SceneManager::PosterClick() {
    if (AdManager::Instance)
        if (plat::Runtime* rt = plat::Runtime::Get()) rt->links().Open(AdManager::Instance->applinkURL);
    // Stands outside the check above, so the poster closes even when no link could be opened.
    if (marketing) marketing->Play("Close");
}

void SceneManager::PosterCloseClick() {
    if (marketing) marketing->Play("Close");
}

namespace {
// These names are the keys of screenTemplates, so a changed spelling here would make the lookup
// fail.
const char* ObjectName(SceneManager::ObjectManager o) {
    switch (o) {
        case SceneManager::ObjectManager::MainMenu:
            return "MainMenu";
        case SceneManager::ObjectManager::Message:
            return "Message";
        case SceneManager::ObjectManager::PlayGame:
            return "PlayGame";
        case SceneManager::ObjectManager::Option:
            return "Option";
    }
    return "";
}
}  // namespace

// The slot is the caller's own pointer, preScene or preDialog, so a game scene and a dialog
// replace only their own kind. If no template is found or nothing can be created, the slot stays
// null and the old node is already off.
plat::Node* SceneManager::FromTemplate(ObjectManager nameObj, TypeInit typeInit, plat::Node*& slot,
                                       plat::Vec2 designSize) {
    // The scene has no way to free a node while it runs: the old one is switched off for good.
    if (slot) {
        slot->SetActive(false);
        slot = nullptr;
    }
    auto it = screenTemplates.find(ObjectName(nameObj));
    if (it == screenTemplates.end() || !node()) return nullptr;
    plat::Node* n = it->second.Instantiate(node());
    if (!n) return nullptr;
    n->SetLocalScale({1, 1});
    n->SetSize(designSize);
    // With Delays the node keeps the position its template gave it; it is stored in the slot
    // either way.
    if (typeInit == TypeInit::Immediately) n->SetLocalPosition({0, 0, 0});
    slot = n;
    return n;
}

void SceneManager::InitGameScene(ObjectManager nameObj, TypeInit typeInit) {
    FromTemplate(nameObj, typeInit, preScene, {800, 1280});
}

void SceneManager::InitDialog(ObjectManager nameObj, TypeInit typeInit) {
    plat::Scene* s = node() ? node()->scene() : nullptr;
    // Keeps the dialog in the screen's proportions: at width 800 on a 1080 by 1920 screen the
    // ratio is about 1.78 and the height about 1422. Without a scene or a width the ratio is 1,
    // giving a square. The casts prevent an integer division.
    const float ratio = s && s->screenWidth() > 0 ? float(s->screenHeight()) / float(s->screenWidth()) : 1.f;
    FromTemplate(nameObj, typeInit, preDialog, {widthSize, widthSize * ratio});
}
