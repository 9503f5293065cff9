// Recomposing only what changed must give the very pixels a whole recomposition gives: random scenes
// changed at random, frame after frame, both ways (and painted in bands of rows or draw after draw, with a
// picture faded over itself left out or blended, what opaque draws cover left out or painted, on one
// thread or with helper threads); and in
// the real game a drag and the clock's tick recompose only the rectangles they touch.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Tweener.h"
#include "platform/render/Compositor.h"
#include "platform/render/Damage.h"
#include "platform/render/PackedPixels.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "support/GameFixture.h"
#include "support/TestRuntime.h"

namespace {

// Soft-edged, partly see-through, colour varying with the seed.
plat::Image Blob(int w, int h, uint32_t seed) {
    plat::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            uint32_t a = edge >= 3 ? 255 : static_cast<uint32_t>(edge * 80);
            if ((x * 7 + y * 3 + seed) % 29 == 0) a = 120;
            const uint32_t r = a * ((seed * 53 + x) % 256) / 255, g = a * ((seed * 97) % 256) / 255,
                           b = a * ((y + seed) % 256) / 255;
            img.pixels[static_cast<size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return img;
}

struct RandomScene {
    std::mt19937 rng;
    plat::Scene& scene;
    std::vector<plat::PictureRef> pictures;
    std::vector<plat::Sprite*> sprites;
    std::vector<plat::Node*> uiNodes;
    std::vector<plat::UiText*> texts;
    std::vector<plat::UiGroup*> groups;
    plat::UiGroup* shade = nullptr;
    plat::UiGroup* feltScreen = nullptr;

    RandomScene(plat::Scene& s, uint32_t seed) : rng(seed), scene(s) {
        const float ppu = s.camera().PixelsPerUnit();
        for (int i = 0; i < 6; ++i) {
            const int w = Int(8, 90), h = Int(8, 120);
            plat::Image blob = Blob(w, h, rng());
            if (i == 0 && (seed & 4)) {  // kept a byte a pixel too: a packed picture that is not opaque
                const plat::Image plain = std::move(blob);
                blob = plat::Image::Packed(plat::PackedPixels::Pack(w, h, [&](int y, uint32_t* row) {
                    std::copy_n(plain.pixels.data() + static_cast<size_t>(y) * w, w, row);
                }));
                EXPECT_FALSE(blob.Empty());
            }
            pictures.push_back(plat::MakePicture("p", std::move(blob), w / ppu, h / ppu));
        }
        {  // opaque all over: drawn by copying, faded by the opaque blender, scaled by the gathered rows
            const int w = Int(20, 70), h = Int(20, 70);
            plat::Image solid(w, h);
            for (auto& p : solid.pixels) p = 0xFF000000u | (rng() & 0xFFFFFFu);
            pictures.push_back(plat::MakePicture("solid", std::move(solid), w / ppu, h / ppu));
        }
        {  // a card: opaque but for its rounded corners, so only a box inside it hides what lies under it
            const int w = Int(20, 70), h = Int(30, 90), r = Int(2, 8);
            plat::Image card(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int cx = std::max({r - x, x - (w - 1 - r), 0}),
                              cy = std::max({r - y, y - (h - 1 - r), 0});
                    const int d2 = cx * cx + cy * cy;
                    const uint32_t a = d2 <= (r - 1) * (r - 1) ? 255 : d2 <= r * r ? 128 : 0;
                    card.pixels[static_cast<size_t>(y) * w + x] = a << 24 | (a * ((x * 5 + y) % 256) / 255)
                                                                                << 8;
                }
            pictures.push_back(plat::MakePicture("card", std::move(card), w / ppu, h / ppu));
        }
        plat::Image dot(1, 1);
        dot.pixels[0] = 0xFFFFFFFFu;
        pictures.push_back(plat::MakePicture("dot", std::move(dot), 0.4f, 0.3f));
        if (Int(0, 1)) {  // sometimes an opaque felt under everything, sometimes the bare background
            plat::Image felt(s.screenWidth(), s.screenHeight());
            for (size_t i = 0; i < felt.pixels.size(); ++i) felt.pixels[i] = 0xFF103020u + (i % 7);
            if (seed & 2)  // kept a byte a pixel, as the game's felt is
                felt = plat::Image::Packed(
                    plat::PackedPixels::Pack(felt.width, felt.height, [&](int y, uint32_t* row) {
                        std::copy_n(felt.pixels.data() + static_cast<size_t>(y) * felt.width, felt.width,
                                    row);
                    }));
            auto* n = s.CreateNode("felt");
            n->SetWorldPosition({0, 0, 100});
            auto pic =
                plat::MakePicture("felt", std::move(felt), s.screenWidth() / ppu, s.screenHeight() / ppu);
            n->AddComponent<plat::Sprite>(pic);
            // A screen of the same felt fading over the table, as the home screen does.
            auto* screen = s.CreateUiNode("screen");
            screen->SetSize({static_cast<float>(s.screenWidth()), static_cast<float>(s.screenHeight())});
            feltScreen = screen->AddComponent<plat::UiGroup>();
            screen->AddComponent<plat::UiImage>(pic);
        }
        for (int i = 0; i < 25; ++i) AddSprite();
        for (int i = 0; i < 3; ++i) {
            auto* g = s.CreateUiNode("group");
            g->SetSize({Float(50, 200), Float(50, 200)});
            g->SetAnchoredPosition({Float(-100, 100), Float(-200, 200)});
            groups.push_back(g->AddComponent<plat::UiGroup>());
            uiNodes.push_back(g);
            g->AddComponent<plat::UiImage>(Pick());
            auto* label = s.CreateUiNode("label", g);
            label->SetSize({120, 30});
            texts.push_back(label->AddComponent<plat::UiText>("Moves " + std::to_string(i), 20.f, i == 1));
            uiNodes.push_back(label);
        }
        // A full-screen shade (one colour stretched) that fades in and out over everything.
        {
            auto* n = s.CreateUiNode("shade");
            n->SetSize({static_cast<float>(s.screenWidth()), static_cast<float>(s.screenHeight())});
            shade = n->AddComponent<plat::UiGroup>();
            shade->SetAlpha(0);
            n->AddComponent<plat::UiImage>(pictures.back())->SetColor({0, 0, 0, 0.6f});
            auto* panel = s.CreateUiNode("panel", n);
            panel->SetSize({Float(60, 200), Float(60, 200)});
            panel->AddComponent<plat::UiImage>(Pick());
            uiNodes.push_back(panel);
        }
        // A scroll view clipping a wide strip.
        auto* view = s.CreateUiNode("view");
        view->SetSize({80, 60});
        auto* content = s.CreateUiNode("content", view);
        content->SetSize({300, 60});
        content->AddComponent<plat::UiImage>(Pick());
        view->AddComponent<plat::UiScrollView>()->content = content;
        uiNodes.push_back(content);
    }

    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    float Float(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    const plat::PictureRef& Pick() { return pictures[Int(0, static_cast<int>(pictures.size()) - 1)]; }
    plat::Color Tint() {
        switch (Int(0, 3)) {
            case 0:
                return {1, 1, 1, Float(0.2f, 1)};
            case 1:
                return {Float(0, 1), Float(0, 1), Float(0, 1), 1};
            default:
                return {1, 1, 1, 1};
        }
    }
    void AddSprite() {
        auto* n = scene.CreateNode("s");
        n->SetWorldPosition({Float(-3, 3), Float(-5, 5), static_cast<float>(Int(-5, 5))});
        if (Int(0, 4) == 0) n->SetLocalScale({Float(0.3f, 1.5f), Float(0.5f, 1.3f)});
        sprites.push_back(n->AddComponent<plat::Sprite>(Pick()));
        sprites.back()->SetColor(Tint());
    }

    // One random change of the kinds a game makes; often the shade's alpha alone, several frames running.
    // Returns whether it was the shade.
    bool Change() {
        if (Int(0, 2) == 0) {
            const int pick = Int(0, 5);  // now and then wholly in or out
            (feltScreen && Int(0, 1) ? feltScreen : shade)
                ->SetAlpha(pick == 0   ? 0.f
                           : pick == 1 ? 1.f
                                       : Float(0, 1));
            return true;
        }
        plat::Sprite* s = sprites[Int(0, static_cast<int>(sprites.size()) - 1)];
        plat::Node* n = s->node();
        const plat::Vec3 p = n->WorldPosition();
        switch (Int(0, 11)) {
            case 0:  // a small move, often under a pixel
                n->SetWorldPosition({p.x + Float(-0.03f, 0.03f), p.y + Float(-0.03f, 0.03f), p.z});
                break;
            case 1:  // a jump across the screen
                n->SetWorldPosition({Float(-3, 3), Float(-5, 5), p.z});
                break;
            case 2:  // to the front or the back: only the order changes
                n->SetWorldPosition({p.x, p.y, static_cast<float>(Int(-6, 6))});
                break;
            case 3:
                n->SetActive(!n->activeSelf());
                break;
            case 4:
                s->SetPicture(Pick());
                break;
            case 5:
                s->SetColor(Tint());
                break;
            case 6:
                n->SetLocalScale({Float(0.2f, 1.4f), 1});
                break;
            case 7:
                AddSprite();
                break;
            case 8:
                texts[Int(0, 2)]->SetText(std::to_string(Int(0, 99999)) + ":0" + std::to_string(Int(0, 9)));
                break;
            case 9:
                groups[Int(0, 2)]->SetAlpha(Float(0, 1));
                break;
            case 10: {
                plat::Node* u = uiNodes[Int(0, static_cast<int>(uiNodes.size()) - 1)];
                u->SetAnchoredPosition({Float(-150, 150), Float(-300, 300)});
                break;
            }
            default:  // a node moves to another parent (and so in the UI's drawing order)
                n->SetParent(sprites[Int(0, static_cast<int>(sprites.size()) - 1)]->node(), true);
                break;
        }
        return false;
    }
};

int Mismatches(const plat::Image& a, const plat::Image& b, std::string& first) {
    int bad = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y) && bad++ == 0)
                first = "at " + std::to_string(x) + "," + std::to_string(y);
    return bad;
}

TEST(Damage, RecomposingWhatChangedGivesTheWholeFramesPixels) {
    uint64_t recomposed = 0, whole = 0, painted = 0;
    uint64_t selfOverSkips = 0, besideBands = 0, hidden = 0, shadedFelt = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing_support::TestRuntime t(300, 400);
        RandomScene rs(t.scene(), seed);
        plat::Image kept(300, 400), fresh(300, 400), besideFrame(300, 400);
        plat::Compositor tracked, full, beside;
        full.SetDamageTracking(false);
        full.SetSelfOverSkip(false);
        full.SetOcclusion(false);
        full.SetShadedFelt(false);
        // Whole frames painted draw after draw over the whole screen; the damage in bands of a few rows,
        // so that bands cut through every kind of draw.
        full.SetBandRows(1 << 20);
        tracked.SetBandRows(rs.Int(1, 9));
        tracked.SetHelpers(0);
        // The damage of every frame in bands shared with helper threads.
        beside.SetBandRows(rs.Int(1, 9));
        beside.SetHelpers(3);
        beside.SetParallelPixels(0);
        const plat::FrameTarget keptTarget{kept.pixels.data(), 300, 400, 300};
        uint64_t selfOver = 0, besideDamaged = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const int changes = rs.Int(1, 3);
            bool shaded = false;
            for (int c = 0; c < changes; ++c) shaded |= rs.Change();
            t.Frames(1);
            tracked.Render(t.scene(), keptTarget);
            // Fresh garbage each time: the whole frame must not depend on what was there.
            std::fill(fresh.pixels.begin(), fresh.pixels.end(), 0xDEADBEEFu + frame);
            full.Render(t.scene(), {fresh.pixels.data(), 300, 400, 300});
            beside.Render(t.scene(), {besideFrame.pixels.data(), 300, 400, 300});
            std::string where;
            ASSERT_EQ(Mismatches(kept, fresh, where), 0) << "frame " << frame << ", first " << where;
            ASSERT_EQ(Mismatches(besideFrame, fresh, where), 0)
                << "painted beside, frame " << frame << ", first " << where;
            besideDamaged += beside.damagePixels() > 0;
            selfOver = tracked.SelfOverSkips();
            if (frame > 0 && !shaded) {
                recomposed += tracked.damagePixels();
                painted += tracked.paintedPixels();
                whole += 300 * 400;
            }
        }
        selfOverSkips += selfOver;
        hidden += tracked.HiddenPieces() + beside.HiddenPieces();
        EXPECT_EQ(full.HiddenPieces(), 0u);
        EXPECT_EQ(full.ShadedFeltPieces(), 0u);
        shadedFelt += tracked.ShadedFeltPieces() + beside.ShadedFeltPieces();
        besideBands += beside.BandsBeside();
        EXPECT_EQ(beside.ParallelFrames(), besideDamaged);
        EXPECT_EQ(tracked.ParallelFrames(), 0u);
    }
    EXPECT_GT(besideBands, 0u) << "the helper threads must have painted some of the bands";
    EXPECT_LT(recomposed, whole / 2) << "small changes recompose a small part of the screen";
    EXPECT_LT(painted, recomposed) << "merged rectangles hold pixels nothing changed, which are not painted";
    EXPECT_GT(selfOverSkips, 50u) << "the felt screen's fades must have left the felt under it as it was";
    EXPECT_GT(hidden, 500u) << "what opaque draws cover must have been left out";
    EXPECT_GT(shadedFelt, 100u) << "the packed felt under the shade must have been unpacked shaded";
}

TEST(Damage, SpritesMovingAllOverUnderAStillShadePaintOnlyWhereTheyWent) {
    // Every sprite moves a little each frame under a shade that stays as it is: the merged damage spans
    // much the sprites never touched, which keeps last frame's pixels (as the celebration's flying cards
    // under a popup's shade do).
    constexpr int kW = 720, kH = 960;
    uint64_t damaged = 0, painted = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing_support::TestRuntime t(kW, kH);
        RandomScene rs(t.scene(), seed);
        for (int i = 0; i < 40; ++i) rs.AddSprite();
        rs.shade->SetAlpha(0.5f);
        plat::Image kept(kW, kH), besideFrame(kW, kH), fresh(kW, kH);
        plat::Compositor tracked, beside, full;
        tracked.SetHelpers(0);
        tracked.SetBandRows(rs.Int(1, 40));
        beside.SetHelpers(3);
        beside.SetParallelPixels(0);
        full.SetDamageTracking(false);
        for (int frame = 0; frame < 30; ++frame) {
            for (plat::Sprite* s : rs.sprites) {
                const plat::Vec3 p = s->node()->WorldPosition();
                s->node()->SetWorldPosition(
                    {p.x + rs.Float(-0.05f, 0.05f), p.y + rs.Float(-0.05f, 0.05f), p.z});
            }
            t.Frames(1);
            tracked.Render(t.scene(), {kept.pixels.data(), kW, kH, kW});
            beside.Render(t.scene(), {besideFrame.pixels.data(), kW, kH, kW});
            full.Render(t.scene(), {fresh.pixels.data(), kW, kH, kW});
            std::string where;
            ASSERT_EQ(Mismatches(kept, fresh, where), 0) << "frame " << frame << ", first " << where;
            ASSERT_EQ(Mismatches(besideFrame, fresh, where), 0)
                << "painted beside, frame " << frame << ", first " << where;
            if (frame > 0) {
                damaged += tracked.damagePixels();
                painted += tracked.paintedPixels();
                EXPECT_LE(tracked.paintedPixels(), tracked.damagePixels());
            }
        }
    }
    EXPECT_LT(painted, damaged * 3 / 4) << "of " << damaged << " pixels of merged damage";
}

TEST(Damage, RectanglesAreClippedAndMergedWhenTheyOverlapMuch) {
    const plat::PixelRect screen{0, 0, 1000, 2000};
    struct Case {
        const char* name;
        std::vector<plat::PixelRect> in, out;
    };
    const std::vector<Case> cases = {
        {"a card dragged a little: one rectangle",
         {{100, 100, 235, 289}, {110, 104, 245, 293}},
         {{100, 100, 245, 293}}},
        {"far apart: kept apart",
         {{0, 0, 50, 50}, {500, 900, 550, 950}},
         {{0, 0, 50, 50}, {500, 900, 550, 950}}},
        {"off the screen: clipped or dropped", {{-20, -20, 30, 30}, {2000, 0, 2100, 50}}, {{0, 0, 30, 30}}},
        {"most of the screen: the whole screen", {{0, 0, 1000, 1500}}, {screen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<plat::PixelRect> rects = c.in;
        plat::MergeDamage(rects, screen);
        EXPECT_EQ(rects, c.out);
    }
}

plat::PixelRect ScreenRect(plat::Scene& scene, plat::Node* n) {
    const plat::Rect r = n->CanvasRect();
    const float H = static_cast<float>(scene.screenHeight());
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(H - r.y - r.height)),
            static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(H - r.y))};
}

bool Inside(const plat::PixelRect& inner, const plat::PixelRect& outer) {
    return inner.Intersect(outer) == inner;
}

TEST(Damage, TheClockTickAndADragRecomposeOnlyWhatTheyTouch) {
    testing_support::GameFixture g(7);
    plat::Scene& scene = g.t.scene();
    g.Wait(2.5);  // the deal starts after a pause
    for (int i = 0; i < 600 && (g.Game()["chiaBai"].get<bool>() || plat::Tweener::Get().Busy()); ++i)
        g.Frames(1);
    g.Wait(0.5);  // the deal has landed
    const int w = scene.screenWidth(), h = scene.screenHeight();
    plat::Image kept(w, h), fresh(w, h);
    plat::Compositor tracked, full;
    full.SetDamageTracking(false);
    auto render = [&] {
        tracked.Render(scene, {kept.pixels.data(), w, h, w});
        full.Render(scene, {fresh.pixels.data(), w, h, w});
        std::string where;
        EXPECT_EQ(Mismatches(kept, fresh, where), 0) << where;
    };
    render();
    ASSERT_EQ(tracked.damagePixels(), uint64_t(w) * h) << "the first frame is drawn whole";

    // Draw a card, press it on the waste and drag it: its old and new places, nothing far from them.
    const float cardW = w / 8.f, cardH = cardW * 1.4f;
    g.TapStock(g.Game());
    g.Wait(1);
    render();
    const nlohmann::json now = g.Game();
    ASSERT_FALSE(now["waste"].empty());
    const auto& top = now["cards"][now["waste"].back().get<int>()];
    const float px = top["px"], py = top["py"];
    g.t.Down(px, py);
    g.Frames(1);
    render();
    g.t.Move(px + 7, py + 40);
    g.Frames(1);
    render();
    const plat::PixelRect reach{static_cast<int>(px - cardW), static_cast<int>(py - cardH),
                                static_cast<int>(px + cardW + 7), static_cast<int>(py + cardH + 40)};
    ASSERT_FALSE(tracked.damage().empty());
    for (const plat::PixelRect& r : tracked.damage()) EXPECT_TRUE(Inside(r, reach)) << r.x0 << "," << r.y0;
    EXPECT_LT(tracked.damagePixels(), uint64_t(3 * cardW * cardH));

    // The card goes back; once everything has settled, the clock (started by the first touch) ticks.
    g.t.Up(px + 7, py + 40);
    g.Wait(2);
    render();
    const std::string before = g.Game()["timeText"];
    g.Wait(1);
    ASSERT_NE(g.Game()["timeText"], before) << "the clock ticks";
    render();
    plat::Node* clock = scene.uiRoot()->Find("PlayGame/TopBar/TimeText");
    ASSERT_NE(clock, nullptr);
    // The clock's text may stand out of its node's rectangle by a few pixels, no more.
    const plat::PixelRect node = ScreenRect(scene, clock);
    const plat::PixelRect box{node.x0 - 4, node.y0 - 4, node.x1 + 4, node.y1 + 4};
    ASSERT_FALSE(tracked.damage().empty());
    for (const plat::PixelRect& r : tracked.damage()) EXPECT_TRUE(Inside(r, box));
    EXPECT_LE(tracked.damagePixels(), static_cast<uint64_t>(box.Area()));
}

}  // namespace
