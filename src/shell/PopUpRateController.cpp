/*
 * Runs the rating prompt and remembers in the settings store that Rate was pressed. ShowPopUpRate
 * does nothing once that flag is set; both buttons close through WaitTime, which plays the closing
 * clip and hides the group when it has run. closing_ holds the id of that waiting step, so that a
 * new opening or a second close can cancel it.
 */
#include "shell/PopUpRateController.h"

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Timers.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiGroup.h"
#include "play/AudioController.h"

PopUpRateController* PopUpRateController::instance = nullptr;

namespace {
constexpr float kHiddenOffset = 10000.f;

plat::SettingsStore& Store() {
    return plat::Runtime::Get()->store();
}
void Button() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
}
}  // namespace

PopUpRateController::~PopUpRateController() {
    plat::Timers::Get().CancelOwned(this);
    // A newer prompt may already have registered itself in Awake; its pointer must survive the end
    // of this one.
    if (instance == this) instance = nullptr;
}

void PopUpRateController::Awake() {
    instance = this;
    if (!Store().HasKey(KEY_IS_CLICK_RATE)) Store().SetInt(KEY_IS_CLICK_RATE, 0);
}

bool PopUpRateController::NotRatedYet() {
    return Store().GetInt(KEY_IS_CLICK_RATE) == 0;
}

void PopUpRateController::ShowPopUpRate() {
    if (!NotRatedYet()) return;
    // A close still waiting would otherwise hide the prompt shortly after it opened.
    plat::Timers::Get().Cancel(closing_);
    shown_ = true;
    // Closing changes the opacity, the touch blocking and the position, so opening has to restore
    // all three.
    if (Alpha) {
        Alpha->SetAlpha(1);
        Alpha->SetBlocksTouches(true);
        Alpha->node()->SetLocalPosition({0, 0, 0});
    }
    Config::IsClickCard = false;
    if (auto* a = node()->GetComponent<plat::Animator>()) a->Play("Open");
}

void PopUpRateController::HidePopUpRate() {
    WaitTime();
}

void PopUpRateController::OnButtonRateClick() {
    // The flag is stored before RateUs is called, so the prompt counts as answered whatever comes
    // of that call.
    Store().SetInt(KEY_IS_CLICK_RATE, 1);
    Button();
    if (AdManager::Instance) AdManager::Instance->RateUs();
    HidePopUpRate();
}

void PopUpRateController::OnButtonNotNowClick() {
    Button();
    HidePopUpRate();
}

void PopUpRateController::WaitTime() {
    // isShown turns false at once, although the group stays in view until the clip has ended.
    shown_ = false;
    float length = 0;
    if (auto* a = node()->GetComponent<plat::Animator>()) {
        a->Play("Close");
        length = a->ClipLength("Close");
    }
    // A second press during the clip restarts the wait; otherwise two steps would be pending and
    // closing_ would know just the later one.
    plat::Timers::Get().Cancel(closing_);
    closing_ = plat::Timers::Get()
                   .StartSequence(this)
                   .WaitRealtime(length)
                   .Do([this] {
                       if (Alpha) {
                           Alpha->SetAlpha(0);
                           Alpha->SetBlocksTouches(false);
                           Alpha->node()->SetLocalPosition({kHiddenOffset, kHiddenOffset, 0});
                       }
                       Config::IsClickCard = true;
                   })
                   .id();
}
