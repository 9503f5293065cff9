// After the window takes a new size, the interface's pictures are drawn again for it: a game resized
// from 540x960 to 1080x1920 shows every screen as a game started at 1080x1920 does, each picture at its
// node's size in pixels rather than stretched from the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/UiPictures.h"
#include "platform/Sprite.h"
#include "platform/ui/UiImage.h"
#include "play/WinCheck.h"
#include "shell/ScreensFixture.h"

namespace {

using testing_support::ScreensGame;

struct Shown {
    std::string picture;
    int iw = 0, ih = 0;  // the picture's pixels
    float w = 0, h = 0;  // its node on screen
};
struct Capture {
    plat::Image frame;
    std::map<std::string, Shown> images;  // by node path (and its place among nodes of the same path)
};

void Collect(plat::Node& n, std::map<std::string, Shown>& out) {
    if (!n.activeSelf()) return;
    auto* im = n.GetComponent<plat::UiImage>();
    if (im && im->picture() && n.EffectiveAlpha() > 0) {
        const plat::Rect r = n.CanvasRect();
        const plat::Image& px = im->picture()->image;  // drawn by the frame just rendered
        std::string key = n.Path();
        for (int i = 1; out.count(key); ++i) key = n.Path() + "#" + std::to_string(i);
        out[key] = {im->picture()->name, px.width, px.height, r.width, r.height};
    }
    for (auto& c : n.children()) Collect(*c, out);
}

// The bytes of the pixels the scene's nodes show or hold (a packed picture: its palette and a byte a
// pixel).
void Held(const plat::Node& n, std::set<const plat::Picture*>& out) {
    if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture()) out.insert(im->picture().get());
    if (auto* s = n.GetComponent<plat::Sprite>(); s && s->picture()) out.insert(s->picture().get());
    for (const auto& c : n.children()) Held(*c, out);
}
size_t HeldBytes(ScreensGame& g) {
    std::set<const plat::Picture*> pictures;
    Held(*g.t.scene().worldRoot(), pictures);
    Held(*g.t.scene().uiRoot(), pictures);
    size_t bytes = 0;
    for (const plat::Picture* p : pictures)
        bytes +=
            p->image.pixels.size() * 4 + (p->image.packed ? size_t(p->image.width) * p->image.height : 0);
    return bytes;
}

Capture Take(ScreensGame& g) {
    Capture c;
    g.t.rt->backend().Render(g.t.scene());
    g.t.rt->backend().ReadPixels(c.frame);
    Collect(*g.t.scene().uiRoot(), c.images);
    return c;
}

// The table's card pictures are drawn at the card width of the table, also where the shell shows them
// larger (the home screen's aces, the card-back button); a picture one pixel across is a stretched
// column or shade by design.
bool DrawnAtNodeSizeByDesign(const Shown& s) {
    const bool tableArt = s.picture.rfind("face", 0) == 0 || s.picture.rfind("back", 0) == 0;
    return !tableArt && s.iw > 1 && s.ih > 1;
}

// Pictures shown at another size than their node's (the compositor would scale them).
std::vector<std::string> Stretched(const Capture& c) {
    std::vector<std::string> out;
    for (const auto& [path, s] : c.images)
        if (DrawnAtNodeSizeByDesign(s) && (std::abs(s.iw - s.w) > 1 || std::abs(s.ih - s.h) > 1))
            out.push_back(path + " (" + s.picture + " " + std::to_string(s.iw) + "x" + std::to_string(s.ih) +
                          " on " + std::to_string(s.w) + "x" + std::to_string(s.h) + ")");
    return out;
}

struct PixelDiff {
    int any = 0;    // pixels that differ at all
    int large = 0;  // pixels where a channel differs by more than a quarter of its range
};
PixelDiff Compare(const plat::Image& a, const plat::Image& b) {
    PixelDiff d;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const uint32_t p = a.pixels[i], q = b.pixels[i];
        if (p == q) continue;
        ++d.any;
        int most = 0;
        for (int s = 0; s < 32; s += 8)
            most = std::max(most, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
        if (most > 64) ++d.large;
    }
    return d;
}

struct ScreenCase {
    const char* name;
    std::vector<const char*> presses;  // from the home screen
    const char* screen;                // where they lead
    bool popup;                        // the message popup shows over it
};

const std::vector<ScreenCase> kScreens = {
    {"home", {}, "Home", false},
    {"table", {"OnButtonClassisClick"}, "PlayGame", false},
    {"settings", {"ButtonSettingClick"}, "Settings", false},
    {"popup", {"OnCardPacksClick", "OnCardBackClick(4)"}, "CardBacks", true},
};

void Reach(ScreensGame& g, const ScreenCase& c) {
    for (const char* handler : c.presses) {
        g.Press(handler);
        if (std::string(handler) != "OnButtonClassisClick") continue;
        g.Wait(4.5);  // the first deal
        // Both games show the solver's word on the deal (the notice when it is lost): it thinks beside
        // the game, in real time.
        for (int i = 0; i < 500 && WinCheck::instance && WinCheck::instance->pending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            g.Frames(1);
        }
        g.Settle();
    }
}

void CheckScreen(ScreensGame& g, const ScreenCase& c, const Capture& shot) {
    EXPECT_EQ(g.Screen(), c.screen);
    bool popup = false;
    for (const auto& [path, s] : shot.images) popup |= path.rfind("Canvas/PopUpMsgController/Panel/", 0) == 0;
    EXPECT_EQ(popup, c.popup);
}

TEST(ResizePictures, EveryScreenLooksAsAFreshStartAtTheNewSize) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        Capture fresh;
        {
            ScreensGame g(5, 1080, 1920);
            Reach(g, c);
            fresh = Take(g);
            CheckScreen(g, c, fresh);
        }
        ScreensGame g(5, 540, 960);
        Reach(g, c);
        Take(g);  // the pictures of the old size are drawn and shown
        g.t.rt->Resize(1080, 1920);
        g.Settle();
        const Capture resized = Take(g);
        CheckScreen(g, c, resized);

        EXPECT_EQ(Stretched(fresh), std::vector<std::string>{}) << "a fresh start";
        EXPECT_EQ(Stretched(resized), std::vector<std::string>{}) << "after the resize";
        // The same pictures at the same pixel sizes on the same nodes.
        for (const auto& [path, r] : resized.images)
            EXPECT_TRUE(fresh.images.count(path)) << path << " shows only after the resize";
        ASSERT_EQ(resized.images.size(), fresh.images.size());
        for (const auto& [path, f] : fresh.images) {
            ASSERT_TRUE(resized.images.count(path)) << path;
            const Shown& r = resized.images.at(path);
            EXPECT_EQ(r.picture, f.picture) << path;
            EXPECT_EQ(r.iw, f.iw) << path << " " << f.picture;
            EXPECT_EQ(r.ih, f.ih) << path << " " << f.picture;
            EXPECT_NEAR(r.w, f.w, 1.0) << path;
            EXPECT_NEAR(r.h, f.h, 1.0) << path;
        }
        ASSERT_EQ(resized.frame.width, fresh.frame.width);
        ASSERT_EQ(resized.frame.height, fresh.frame.height);
        // Pixels differ only where a node's place was rounded otherwise (a text fitted at another size
        // or placed half a pixel away): a stretched picture would differ over most of its area.
        const PixelDiff d = Compare(fresh.frame, resized.frame);
        const int total = fresh.frame.width * fresh.frame.height;
        std::printf("[ %s ] %d of %d pixels differ, %d by more than a quarter\n", c.name, d.any, total,
                    d.large);
        EXPECT_LT(d.large, total / 1000);
        EXPECT_LT(d.any, total / 100);
    }
}

// Resizes back and forth while a screen fades in and while a popup's panel scales open: once they have
// settled, nothing is stretched, and nothing drawn for an old size is left over.
TEST(ResizePictures, ResizesDuringAFadeAndAPopupClipLeaveNothingStretched) {
    struct MidCase {
        const char* name;
        std::vector<const char*> before;  // pressed and settled
        const char* during;               // pressed, then resized while its clip plays
        ScreenCase end;
    };
    const std::vector<MidCase> cases = {
        {"a screen fading in", {}, "ButtonSettingClick", kScreens[2]},
        {"a popup opening", {"OnCardPacksClick"}, "OnCardBackClick(4)", kScreens[3]},
    };
    for (const MidCase& m : cases) {
        SCOPED_TRACE(m.name);
        size_t freshBytes = 0;
        Capture fresh;
        {
            ScreensGame g(5, 1080, 1920);
            Reach(g, m.end);
            fresh = Take(g);
            freshBytes = HeldBytes(g);
        }
        ScreensGame g(5, 540, 960);
        // The table's art of the first size, which the home screen shows too.
        auto shown = [&g](const char* path) {
            plat::Node* n = g.t.scene().uiRoot()->Find(path);
            return n ? std::weak_ptr<const plat::Picture>(n->GetComponent<plat::UiImage>()->picture())
                     : std::weak_ptr<const plat::Picture>();
        };
        const std::weak_ptr<const plat::Picture> oldFelt = shown("Home"), oldFace = shown("Home/Ace0");
        ASSERT_FALSE(oldFelt.expired());
        ASSERT_FALSE(oldFace.expired());
        for (const char* h : m.before) g.Press(h);
        const nlohmann::json game = g.Game();
        ASSERT_TRUE(game["buttons"].contains(m.during));
        g.TapButton(game, m.during);
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {540, 960}, {1080, 1920}}) {
            g.Frames(3);
            Take(g);  // what shows mid-clip is drawn for the size of the moment
            g.t.rt->Resize(w, h);
        }
        g.Settle();
        const Capture resized = Take(g);
        CheckScreen(g, m.end, resized);
        EXPECT_EQ(Stretched(resized), std::vector<std::string>{});
        for (const auto& [path, f] : fresh.images) {
            auto it = resized.images.find(path);
            ASSERT_TRUE(it != resized.images.end()) << path;
            EXPECT_EQ(it->second.iw, f.iw) << path << " " << f.picture;
            EXPECT_EQ(it->second.ih, f.ih) << path << " " << f.picture;
        }
        EXPECT_LT(Compare(fresh.frame, resized.frame).large, fresh.frame.width * fresh.frame.height / 1000);
        // Nothing drawn for an old size is left: the resized game holds no more than a fresh one (less,
        // as the pictures of screens not shown since wait to be drawn).
        const size_t heldBytes = HeldBytes(g);
        std::printf("[ %s ] pictures held: %zu bytes, a fresh start %zu\n", m.name, heldBytes, freshBytes);
        EXPECT_LE(heldBytes, freshBytes);
        EXPECT_TRUE(oldFelt.expired());
        EXPECT_TRUE(oldFace.expired());
        EXPECT_GT(app::LiveUnitPictures(g.t.scene()), 0u);
    }
}

}  // namespace
