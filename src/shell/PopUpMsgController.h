#pragma once
// The small message popup over the card-back chooser: it says how many arcade levels unlock the back
// that was touched, with Not Now and Rate.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace plat {
class UiGroup;
class UiText;
}  // namespace plat
class CardBackValue;

class PopUpMsgController : public plat::Component {
  public:
    plat::UiGroup* Alpha = nullptr;
    // The whole message; it is shown wrapped over msgLines, which share its size.
    plat::UiText* msgText = nullptr;
    std::vector<plat::UiText*> msgLines;
    float lineWidthPx = 0;  // the room of one line, in pixels
    CardBackValue* component = nullptr;

    // A closing sequence still waiting must not run after the popup is gone (a scene load).
    ~PopUpMsgController() override;
    void ShowPopUp(const std::string& msg, int id);
    void HidePopUp();
    void OnButtonNotNowClick();
    void OnButtonRateClick();

    // The message broken at blanks into lines no wider than widthPx at the text's size.
    static std::vector<std::string> Wrap(const std::string& msg, float fontPx, bool bold, float widthPx);
};
