#include "shell/PopUpMsgController.h"

#include "platform/Node.h"
#include "platform/Timers.h"
#include "platform/ui/Animator.h"
#include "shell/SceneManager.h"

// Closes through its "Close" clip, then leaves the view.
void PopUpMsgController::HidePopUp() {
    plat::Animator* anim = SceneManager::AnimatorOf(Alpha);
    const float length = anim && anim->Play("Close") ? anim->ClipLength("Close") : 0.f;
    plat::Timers::Get().StartSequence(this).WaitRealtime(length).Do(
        [this] { SceneManager::HideGroup(Alpha); });
}
