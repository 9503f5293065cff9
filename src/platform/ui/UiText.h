/*
 * Keeps a text with its size, weight and alignment, and reports edits through Changed, which
 * touches the scene once the widget's node is in one.
 */
#pragma once
// One line of UI text drawn inside its node's rectangle.
#include <string>

#include "platform/ui/UiElement.h"

namespace plat {

enum class TextAlign { Left, Center, Right };

class UiText : public UiElement {
  public:
    // UiElement catches touches by default; turned off here so that a label does not block what
    // lies beneath it.
    UiText() { SetRaycastTarget(false); }
    explicit UiText(std::string t, float px = 24.f, bool bold = false)
        : text_(std::move(t)), px_(px), bold_(bold) {
        SetRaycastTarget(false);
    }
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) {
        // Setting an equal text again leaves the scene untouched, unlike the setters below.
        if (t == text_) return;
        text_ = t;
        Changed();
    }
    float fontPx() const { return px_; }
    void SetFontPx(float px) {
        px_ = px;
        Changed();
    }
    bool bold() const { return bold_; }
    void SetBold(bool b) {
        bold_ = b;
        Changed();
    }
    TextAlign align() const { return align_; }
    void SetAlign(TextAlign a) {
        align_ = a;
        Changed();
    }

  private:
    std::string text_;
    float px_ = 24.f;
    bool bold_ = false;
    TextAlign align_ = TextAlign::Center;
};

}  // namespace plat
