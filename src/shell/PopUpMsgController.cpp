/*
 * Shows a message wrapped by words over a fixed set of text objects and closes it through an
 * animation. ShowPopUp fills the texts and clears Config::IsClickCard; both buttons end in
 * HidePopUp, whose delayed step hides the group and sets the flag again. The waiting sequence is
 * owned by this object, which is how it can be cancelled.
 */
#include "shell/PopUpMsgController.h"

#include "ads/AdManager.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/Timers.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiText.h"
#include "play/AudioController.h"
#include "shell/SceneManager.h"

std::vector<std::string> PopUpMsgController::Wrap(const std::string& msg, float fontPx, bool bold,
                                                  float widthPx) {
    std::vector<std::string> lines;
    std::string line, word;
    // A word joins the current line as long as the joined text fits; otherwise that line is closed
    // and the word opens the next. An empty line takes a word of whatever width, so an overlong
    // word is neither split nor lost. Repeated blanks add nothing, because an empty word returns
    // at once.
    auto place = [&] {
        if (word.empty()) return;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (!line.empty() && plat::MeasureText(joined, fontPx, bold) > widthPx) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        word.clear();
    };
    for (char ch : msg) {
        if (ch == ' ')
            place();
        else
            word += ch;
    }
    place();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

PopUpMsgController::~PopUpMsgController() {
    plat::Timers::Get().CancelOwned(this);
}

void PopUpMsgController::ShowPopUp(const std::string& msg, int) {
    // Shown again while closing: the close's end must not hide it after this opening.
    plat::Timers::Get().CancelOwned(this);
    if (msgText) msgText->SetText(msg);
    if (!msgLines.empty() && msgLines[0]) {
        // Without a line width the limit is so large that the message stays on one line.
        const std::vector<std::string> lines =
            Wrap(msg, msgLines[0]->fontPx(), msgLines[0]->bold(), lineWidthPx > 0 ? lineWidthPx : 1e9f);
        for (size_t i = 0; i < msgLines.size(); ++i) {
            // A message longer than the lines there are ends on the last one.
            std::string text = i < lines.size() ? lines[i] : "";
            if (i + 1 == msgLines.size())
                for (size_t j = i + 1; j < lines.size(); ++j) text += " " + lines[j];
            if (msgLines[i]) msgLines[i]->SetText(text);
        }
    }
    SceneManager::ShowGroup(Alpha);
    Config::IsClickCard = false;
    if (plat::Animator* anim = SceneManager::AnimatorOf(Alpha)) anim->Play("Open");
}

// Closes through its "Close" clip, then leaves the view.
void PopUpMsgController::HidePopUp() {
    plat::Animator* anim = SceneManager::AnimatorOf(Alpha);
    // Without an animator or a playable clip the wait is zero, and the popup still gets hidden.
    const float length = anim && anim->Play("Close") ? anim->ClipLength("Close") : 0.f;
    plat::Timers::Get().StartSequence(this).WaitRealtime(length).Do([this] {
        SceneManager::HideGroup(Alpha);
        Config::IsClickCard = true;
    });
}

void PopUpMsgController::OnButtonNotNowClick() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    HidePopUp();
}

void PopUpMsgController::OnButtonRateClick() {
    if (AudioController::instance) AudioController::instance->PlayButton(true);
    if (AdManager::Instance) AdManager::Instance->RateUs();
    HidePopUp();
}
