// The play screen's finish, as drawn: the undo button's caption follows its face, the clock and the move
// counter stand as a pair around the middle, every text is large enough and readable against what it is
// drawn on, and every button is large enough for a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/control/StateDump.h"
#include "platform/render/Image.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "play/PlayGameController.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;

namespace {

constexpr float kDesignWidth = 540.f;

// The texts of the visible nodes under a path, in dump order.
std::vector<std::string> TextsUnder(const nlohmann::json& state, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& n : state["nodes"])
        if (n["path"].get<std::string>().rfind(prefix, 0) == 0 && n.contains("text"))
            out.push_back(n["text"].get<std::string>());
    return out;
}

const nlohmann::json* NodeAt(const nlohmann::json& state, const std::string& path) {
    for (auto& n : state["nodes"])
        if (n["path"] == path) return &n;
    return nullptr;
}

void Walk(plat::Node& n, const std::function<void(plat::Node&)>& fn) {
    fn(n);
    for (auto& c : n.children()) Walk(*c, fn);
}

plat::Node* PlayRoot(GameFixture& f) {
    return f.t.scene().uiRoot()->Find("PlayGame");
}

// Relative luminance of an sRGB colour, and the contrast ratio of two.
float Luminance(float r, float g, float b) {
    auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}
float Contrast(float la, float lb) {
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

plat::Image Frame(GameFixture& f) {
    f.t.rt->backend().Render(f.t.scene());
    plat::Image img;
    f.t.rt->backend().ReadPixels(img);
    return img;
}

// The lowest contrast between a text's colour and the pixels its glyphs are drawn on: the frame is drawn
// with and without the text, the pixels that change are its glyphs, and the frame without it gives what
// lies behind each of them.
float WorstContrast(GameFixture& f, plat::UiText& text) {
    const plat::Image with = Frame(f);
    text.node()->SetActive(false);
    const plat::Image without = Frame(f);
    text.node()->SetActive(true);
    const plat::Color c = text.color();
    const float alpha = c.a * text.node()->EffectiveAlpha();
    float worst = 1e9f;
    int glyphPixels = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        if (with.pixels[i] == without.pixels[i]) continue;
        ++glyphPixels;
        const uint32_t p = without.pixels[i];
        const float br = ((p >> 16) & 255) / 255.f, bg = ((p >> 8) & 255) / 255.f, bb = (p & 255) / 255.f;
        const float fr = c.r * alpha + br * (1 - alpha), fg = c.g * alpha + bg * (1 - alpha),
                    fb = c.b * alpha + bb * (1 - alpha);
        worst = std::min(worst, Contrast(Luminance(fr, fg, fb), Luminance(br, bg, bb)));
    }
    EXPECT_GT(glyphPixels, 20) << "the text '" << text.text() << "' draws nothing";
    return worst;
}

void ExpectReadable(GameFixture& f, plat::Node* under) {
    ASSERT_NE(under, nullptr);
    std::vector<plat::UiText*> texts;
    Walk(*under, [&](plat::Node& n) {
        if (!n.activeInHierarchy()) return;
        if (auto* t = n.GetComponent<plat::UiText>(); t && !t->text().empty()) texts.push_back(t);
    });
    ASSERT_FALSE(texts.empty());
    for (plat::UiText* t : texts) EXPECT_GE(WorstContrast(f, *t), 4.5f) << "'" << t->text() << "'";
}

class PlayScreenUi : public ::testing::Test {
  protected:
    PlayScreenUi() : f(11) { f.Wait(4.3); }
    GameFixture f;
};

TEST_F(PlayScreenUi, TheUndoButtonReadsFinishWhileItFinishesTheGame) {
    const std::string undo = "Canvas/PlayGame/BottomBar/Undo/";
    EXPECT_EQ(TextsUnder(plat::DumpState(*f.t.rt), undo), std::vector<std::string>{"Undo"});
    PlayGameController::instance->ShowAutoWin();
    f.Wait(0.3);
    f.TapButton(f.Game(), "HideAutoPopUp");
    f.Wait(0.3);
    nlohmann::json state = plat::DumpState(*f.t.rt);
    ASSERT_TRUE(state["game"]["isAuto"].get<bool>());
    EXPECT_EQ(TextsUnder(state, undo), std::vector<std::string>{"Finish"});

    f.TapButton(state["game"], "NewGame");  // a new deal turns the button back into undo
    f.Wait(3.5);
    state = plat::DumpState(*f.t.rt);
    ASSERT_FALSE(state["game"]["isAuto"].get<bool>());
    EXPECT_EQ(TextsUnder(state, undo), std::vector<std::string>{"Undo"});
}

TEST_F(PlayScreenUi, TimeAndMovesStandAsAPairAroundTheMiddleWithTheDigitsUnderTheirCaption) {
    const nlohmann::json state = plat::DumpState(*f.t.rt);
    const float middle = f.t.scene().screenWidth() / 2.f;
    const auto* timeCaption = NodeAt(state, "Canvas/PlayGame/TopBar/TimeCaption");
    const auto* moveCaption = NodeAt(state, "Canvas/PlayGame/TopBar/MoveCaption");
    const auto* timeText = NodeAt(state, "Canvas/PlayGame/TopBar/TimeText");
    const auto* moveText = NodeAt(state, "Canvas/PlayGame/TopBar/MoveText");
    ASSERT_TRUE(timeCaption && moveCaption && timeText && moveText);
    const float tc = (*timeCaption)["px"].get<float>(), mc = (*moveCaption)["px"].get<float>();
    EXPECT_LT(tc, middle);
    EXPECT_NEAR((tc + mc) / 2, middle, 1.0f) << "balanced around the middle";
    EXPECT_NEAR((*moveText)["px"].get<float>(), mc, 1.0f);

    // The clock's text is centred in its box, blank included: its digits begin one blank in.
    const std::string clock = (*timeText)["text"].get<std::string>();
    ASSERT_EQ(clock, " 00:00");
    auto* text = PlayRoot(f)->Find("TopBar/TimeText")->GetComponent<plat::UiText>();
    const float all = plat::MeasureText(clock, text->fontPx(), text->bold());
    const float digits = plat::MeasureText(clock.substr(1), text->fontPx(), text->bold());
    const float digitsCentre = (*timeText)["px"].get<float>() - all / 2 + (all - digits) + digits / 2;
    EXPECT_NEAR(digitsCentre, tc, 1.0f) << "the digits sit centred under TIME";
}

TEST_F(PlayScreenUi, TextsAreLargeEnoughAndButtonsTakeAFingerOnEveryScreen) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}, {1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameFixture g(3, GameData::eModeDraw::OneCard, w, h);
        const float u = w / kDesignWidth;
        int texts = 0, buttons = 0;
        Walk(*PlayRoot(g), [&](plat::Node& n) {  // the popups too, open or not
            if (auto* t = n.GetComponent<plat::UiText>()) {
                ++texts;
                const bool caption = n.name().find("Caption") != std::string::npos;
                EXPECT_GE(t->fontPx() / u, caption ? 18.f : 21.f) << n.name() << " '" << t->text() << "'";
            }
            if (n.GetComponent<plat::UiButton>()) {
                ++buttons;
                const plat::Rect r = n.CanvasRect();
                EXPECT_GE(r.width / u, 72.f - 0.01f) << n.name();
                EXPECT_GE(r.height / u, 72.f - 0.01f) << n.name();
            }
        });
        EXPECT_GE(texts, 12);
        EXPECT_GE(buttons, 9);
    }
}

TEST_F(PlayScreenUi, EveryTextIsReadableOnTheBarsAndInThePopups) {
    ExpectReadable(f, PlayRoot(f)->Find("TopBar"));
    ExpectReadable(f, PlayRoot(f)->Find("BottomBar"));

    PlayGameController::instance->ShowLose();
    f.Wait(0.5);
    ExpectReadable(f, PlayRoot(f)->Find("LosePopUp"));
    f.TapButton(f.Game(), "HideLosePopUp");
    f.Wait(0.5);

    PlayGameController::instance->ShowAutoWin();
    f.Wait(0.5);
    ExpectReadable(f, PlayRoot(f)->Find("AutoWinPopUp"));
}

}  // namespace
