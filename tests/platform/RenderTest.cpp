// Draw order by depth (smaller z in front, ties in creation order) and the UI above the world,
// checked on real rendered pixels of the headless backend; the compositor's fast span path against its
// per-pixel sampled path on the same scenes; blending and clipping values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "platform/Sprite.h"
#include "platform/render/Compositor.h"
#include "platform/render/PixelOps.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "support/TestRuntime.h"

namespace {

plat::PictureRef Solid(const std::string& name, uint32_t argb) {
    plat::Image img(10, 10);
    for (auto& p : img.pixels) p = argb;
    return plat::MakePicture(name, std::move(img), 1.f, 1.f);
}

uint32_t CentrePixel(testing_support::TestRuntime& t) {
    t.rt->backend().Render(t.scene());
    plat::Image img;
    EXPECT_TRUE(t.rt->backend().ReadPixels(img));
    return img.At(270, 480) & 0xFFFFFF;
}

TEST(Render, SmallerDepthDrawsInFrontAndTiesGoToTheLaterNode) {
    testing_support::TestRuntime t;
    auto* red = t.scene().CreateNode("red");
    red->AddComponent<plat::Sprite>(Solid("red", 0xFFFF0000));
    auto* blue = t.scene().CreateNode("blue");
    blue->AddComponent<plat::Sprite>(Solid("blue", 0xFF0000FF));

    EXPECT_EQ(CentrePixel(t), 0x0000FFu) << "equal depth: the later node is on top";
    red->SetWorldPosition({0, 0, -1});
    EXPECT_EQ(CentrePixel(t), 0xFF0000u);
    blue->SetWorldPosition({0, 0, -2});
    EXPECT_EQ(CentrePixel(t), 0x0000FFu);

    // A child inherits its parent's depth offset.
    auto* green = red->CreateChild("green");
    green->AddComponent<plat::Sprite>(Solid("green", 0xFF00FF00));
    green->SetLocalPosition({0, 0, -5});  // world z -6, in front of blue
    EXPECT_EQ(CentrePixel(t), 0x00FF00u);
    green->SetActive(false);
    EXPECT_EQ(CentrePixel(t), 0x0000FFu);
}

TEST(Render, UiIsDrawnAboveTheWorldAndGroupAlphaHidesIt) {
    testing_support::TestRuntime t;
    auto* card = t.scene().CreateNode("card");
    card->SetWorldPosition({0, 0, -50});
    card->AddComponent<plat::Sprite>(Solid("red", 0xFFFF0000));
    auto* panel = t.scene().CreateUiNode("panel");
    panel->SetSize({200, 200});
    auto* g = panel->AddComponent<plat::UiGroup>();
    panel->AddComponent<plat::UiImage>(Solid("white", 0xFFFFFFFF));
    EXPECT_EQ(CentrePixel(t), 0xFFFFFFu);
    g->SetAlpha(0);
    EXPECT_EQ(CentrePixel(t), 0xFF0000u);
}

// A card-like picture: clear corners, soft (partly transparent) edges, an opaque middle with a
// see-through window, colours varying over it. Premultiplied like cairo's.
plat::Image Pattern(int w, int h) {
    plat::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            uint32_t a = edge >= 4 ? 255 : static_cast<uint32_t>(edge * 60 + (x + y) % 7);
            if (x + y < 5 || (x > w / 2 && x < w / 2 + 6 && y > 6 && y < h - 6)) a = (x * 37 + y * 11) % 200;
            if (x + y < 3) a = 0;
            const uint32_t r = a * x / w, g = a / 2, b = a * y / h;
            img.pixels[static_cast<size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return img;
}

// A sprite whose picture covers exactly its pixel size on screen.
plat::Sprite* AddCard(plat::Scene& scene, float x, float y, float z, plat::Color tint) {
    const float ppu = scene.camera().PixelsPerUnit();
    auto* n = scene.CreateNode("card");
    n->SetWorldPosition({x, y, z});
    auto* s = n->AddComponent<plat::Sprite>(plat::MakePicture("card", Pattern(45, 63), 45 / ppu, 63 / ppu));
    s->SetColor(tint);
    return s;
}

plat::Image Composite(plat::Scene& scene, bool sampledOnly) {
    plat::Image img(scene.screenWidth(), scene.screenHeight());
    plat::Compositor c;
    c.SetSampledOnly(sampledOnly);
    c.Render(scene, {img.pixels.data(), img.width, img.height, img.width});
    return img;
}

int MaxChannelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int(a >> s & 255) - int(b >> s & 255)));
    return d;
}

struct PathCase {
    const char* name;
    std::function<void(plat::Scene&)> build;
};

TEST(Render, FastPathMatchesTheSampledPath) {
    const plat::Color white{1, 1, 1, 1};
    const std::vector<PathCase> cases = {
        {"overlapping cards at fractional places",
         [&](plat::Scene& s) {
             AddCard(s, 0.103f, 0.2f, 0, white);
             AddCard(s, 0.3f, -0.07f, -1, white);
         }},
        {"tinted",
         [&](plat::Scene& s) {
             AddCard(s, 0, 0, 0, {1.f, 0.5f, 0.25f, 1.f});
         }},
        {"faded and tinted faded",
         [&](plat::Scene& s) {
             AddCard(s, 0, 0, 0, {1, 1, 1, 0.45f});
             AddCard(s, 0.2f, 0.1f, -1, {0.3f, 0.9f, 1.f, 0.7f});
         }},
        {"narrowed while turning over",
         [&](plat::Scene& s) {
             AddCard(s, 0, 0, 0, white)->node()->SetLocalScale({0.37f, 1.f});
             AddCard(s, 0.5f, 0, 0, {1, 0.8f, 0.8f, 0.6f})->node()->SetLocalScale({1.3f, 0.9f});
         }},
        {"ui: group alpha, dimmed button, text, shade",
         [&](plat::Scene& s) {
             AddCard(s, 0, 0, 0, white);
             auto* panel = s.CreateUiNode("panel");
             panel->SetSize({45, 63});
             panel->AddComponent<plat::UiGroup>()->SetAlpha(0.6f);
             panel->AddComponent<plat::UiImage>(plat::MakePicture("p", Pattern(45, 63), 1, 1));
             auto* button = s.CreateUiNode("button");
             button->SetSize({45, 63});
             button->SetAnchoredPosition({30, 40});
             button->AddComponent<plat::UiButton>()->SetInteractable(false);
             button->AddComponent<plat::UiImage>(plat::MakePicture("b", Pattern(45, 63), 1, 1));
             auto* label = s.CreateUiNode("label", button);
             label->SetSize({200, 40});
             label->AddComponent<plat::UiText>("Moves 12", 24.f, true)->SetColor({1, 0.9f, 0.2f, 1});
             auto* shade = s.CreateUiNode("shade");
             shade->SetSize({540, 960});
             plat::Image dot(1, 1);
             dot.pixels[0] = 0xFFFFFFFFu;
             shade->AddComponent<plat::UiImage>(plat::MakePicture("dot", std::move(dot), 1, 1))
                 ->SetColor({0.1f, 0.f, 0.2f, 0.5f});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestRuntime t;
        c.build(t.scene());
        t.Frames(1);
        const plat::Image fast = Composite(t.scene(), false), sampled = Composite(t.scene(), true);
        int worst = 0, drawn = 0;
        for (size_t i = 0; i < fast.pixels.size(); ++i) {
            worst = std::max(worst, MaxChannelDiff(fast.pixels[i], sampled.pixels[i]));
            drawn += fast.pixels[i] != plat::Compositor::kBackground;
        }
        EXPECT_LE(worst, 1);
        EXPECT_GT(drawn, 500) << "the scene must actually show something";
    }
}

// The run blenders (several pixels at a time, as wide as the processor allows, and every narrower width)
// give the very bytes of the one-pixel arithmetic, for every run length, scale and mix of opaque, clear
// and soft pixels; the fading blender for opaque pictures and the tinting one too.
TEST(Render, RunBlendingMatchesOnePixelBlending) {
    std::mt19937 rng(5);
    auto premultiplied = [&] {
        const uint32_t a = std::array<uint32_t, 4>{0, 255, rng() % 256, rng() % 256}[rng() % 4];
        auto ch = [&] { return a == 0 ? 0u : static_cast<uint32_t>(rng() % (a + 1)); };
        return a << 24 | ch() << 16 | ch() << 8 | ch();
    };
    using plat::px::Width;
    struct Restore {
        ~Restore() { plat::px::LimitRunWidth(Width::Avx512); }
    } restore;
    int widths = 0;
    for (Width w : {Width::Scalar, Width::Sse2, Width::Avx2, Width::Avx512}) {
        plat::px::LimitRunWidth(w);
        if (plat::px::RunWidth() != w) continue;  // not on this processor
        ++widths;
        for (int n : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 133}) {
            for (uint32_t f : {255u, 254u, 128u, 37u, 1u, 0u}) {
                SCOPED_TRACE("width " + std::to_string(int(w)) + " n " + std::to_string(n) + " f " +
                             std::to_string(f));
                std::vector<uint32_t> src(n), dst(n), opaque(n);
                for (auto& p : src) p = premultiplied();
                for (auto& p : dst) p = premultiplied();
                for (auto& p : opaque) p = 0xFF000000u | (rng() & 0xFFFFFFu);
                std::vector<uint32_t> want = dst, run = dst, fill = dst, wantFill = dst, fade = dst,
                                      wantFade = dst;
                for (int i = 0; i < n; ++i) want[i] = plat::px::Over(want[i], plat::px::Scale(src[i], f));
                plat::px::OverRun(run.data(), src.data(), n, f);
                EXPECT_EQ(run, want);
                for (int i = 0; i < n; ++i)
                    wantFade[i] = plat::px::Over(wantFade[i], plat::px::Scale(opaque[i], f));
                plat::px::FadeRun(fade.data(), opaque.data(), n, f);
                EXPECT_EQ(fade, wantFade);
                // A tint times the alpha: every channel its own factor.
                const uint32_t tint =
                    f << 24 | (rng() % (f + 1)) << 16 | (rng() % (f + 1)) << 8 | (rng() % (f + 1));
                std::vector<uint32_t> tinted = dst, wantTinted = dst;
                for (int i = 0; i < n; ++i)
                    wantTinted[i] = plat::px::Over(wantTinted[i], plat::px::Modulate(src[i], tint));
                plat::px::OverRunTinted(tinted.data(), src.data(), n, tint);
                EXPECT_EQ(tinted, wantTinted);
                const uint32_t shade = plat::px::Scale(src[0] | 0x10000000u, f);
                for (auto& p : wantFill) p = plat::px::Over(p, shade);
                plat::px::OverFill(fill.data(), n, shade);
                EXPECT_EQ(fill, wantFill);
            }
        }
    }
    EXPECT_GE(widths, 2) << "the one-pixel arithmetic and at least one wider blender";
}

// A picture's runs are its pixels' kinds, run by run: every pixel that is not clear lies in one run of its
// kind, runs of a row never touch one of the same kind, and the picture is opaque when every pixel is.
TEST(Render, RunsOfAPictureAreThoseOfItsPixelsAlphas) {
    std::mt19937 rng(11);
    auto kindOf = [](uint32_t p) {
        const uint32_t a = p >> 24;
        return a == 0     ? plat::SpanImage::Kind::Clear
               : a == 255 ? plat::SpanImage::Kind::Opaque
                          : plat::SpanImage::Kind::Partial;
    };
    // Stretches of one kind of this many pixels at most: single pixels, a few, runs longer than a step.
    for (int longest : {1, 3, 5, 9, 40}) {
        for (int w : {1, 3, 4, 7, 17, 149}) {
            SCOPED_TRACE("longest " + std::to_string(longest) + " width " + std::to_string(w));
            plat::Image img(w, 6);
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < w;) {
                    const uint32_t kind = rng() % 3, len = 1 + rng() % longest;
                    for (uint32_t i = 0; i < len && x < w; ++i, ++x) {
                        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
                        img.pixels[static_cast<size_t>(y) * w + x] = a << 24 | (rng() % (a + 1));
                    }
                }
            if (longest == 40 && w == 17)
                for (auto& p : img.pixels) p |= 0xFF000000u;  // one that is opaque all over
            bool opaque = true;
            for (uint32_t p : img.pixels) opaque &= p >> 24 == 255;
            const plat::SpanImage s = plat::SpanImage::Borrowing(img);
            EXPECT_EQ(s.opaque(), opaque);
            for (int y = 0; y < img.height; ++y) {
                std::vector<plat::SpanImage::Kind> kinds(w, plat::SpanImage::Kind::Clear);
                const plat::SpanImage::Run* before = nullptr;
                for (const plat::SpanImage::Run* r = s.RunsBegin(y); r != s.RunsEnd(y); ++r) {
                    ASSERT_LT(r->x0, r->x1);
                    if (before) {
                        ASSERT_LE(before->x1, r->x0);
                        EXPECT_FALSE(before->x1 == r->x0 && before->kind == r->kind) << "runs left unjoined";
                    }
                    for (int x = r->x0; x < r->x1; ++x) kinds[x] = r->kind;
                    before = r;
                }
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(kinds[x], kindOf(img.At(x, y))) << "at " << x << "," << y;
            }
        }
    }
}

// Texts drawn beside the main thread while a scene is built give the very pixels of texts drawn in the
// frame that shows them, and each is taken once.
TEST(Render, TextsDrawnBesideShowTheSamePixels) {
    auto build = [](plat::Scene& s) {
        const char* words[] = {"Beside 1", "Shuffling the deck...", "Classic", "TOP 2   1:05"};
        for (int i = 0; i < 4; ++i) {
            auto* n = s.CreateUiNode("t");
            n->SetSize({300, 60});
            n->SetAnchoredPosition({0, -200.f + 110 * i});
            n->AddComponent<plat::UiText>(words[i], 18.f + 7 * i, i % 2 == 1)
                ->SetColor({1, 0.9f, 0.6f, 0.8f});
        }
    };
    plat::Image drawn(300, 500), beside(300, 500);
    {
        testing_support::TestRuntime t(300, 500);
        build(t.scene());
        plat::Compositor c;
        c.Render(t.scene(), {drawn.pixels.data(), 300, 500, 300});
    }
    testing_support::TestRuntime t(300, 500);
    build(t.scene());
    const uint64_t before = plat::Compositor::TextsTakenFromBeside();
    plat::Compositor::PrepareTextsBeside(t.scene());
    plat::Compositor::PrepareTextsBeside(t.scene());  // asked twice, drawn once
    plat::Compositor::WaitForTextsBeside();
    plat::Compositor c;
    c.Render(t.scene(), {beside.pixels.data(), 300, 500, 300});
    EXPECT_EQ(plat::Compositor::TextsTakenFromBeside() - before, 4u);
    EXPECT_TRUE(drawn.pixels == beside.pixels);
    int lit = 0;
    for (uint32_t p : drawn.pixels) lit += p != plat::Compositor::kBackground;
    EXPECT_GT(lit, 500) << "the texts must show";
}

// A text new to a frame is measured while the frame is listed and drawn by the text thread meanwhile
// (or by the band that shows it, if that comes first), or before painting on one thread. Both give the
// pixels of the other, frame after frame as the texts change, and the size measured is the size drawn.
TEST(Render, TextsDrawnWhileBandsArePaintedShowTheSamePixels) {
    struct Size {
        const char* text;
        float px;
        bool bold;
    };
    const Size sizes[] = {
        {"Your Time : 0 : 04", 39.f, true}, {"TOP 1   -", 33.f, false}, {"j", 80.f, false}, {" ", 12.f, true},
        {"Solitaire", 66.f, true},          {"\xff bad", 20.f, false}};
    for (const Size& c : sizes) {
        const plat::TextPictureSize m = plat::MeasureTextPicture(c.text, c.px, c.bold);
        const plat::Image img = plat::RenderText(c.text, c.px, {1, 1, 1, 1}, c.bold);
        EXPECT_EQ(m.width, img.width) << c.text;
        EXPECT_EQ(m.height, img.height) << c.text;
    }

    testing_support::TestRuntime t(540, 960);
    std::vector<plat::UiText*> texts;
    for (int i = 0; i < 6; ++i) {
        auto* n = t.scene().CreateUiNode("t");
        n->SetSize({500, 70});
        n->SetAnchoredPosition({0, -400.f + 150 * i});
        texts.push_back(n->AddComponent<plat::UiText>("", 20.f + 6 * i, i % 2 == 0));
        texts.back()->SetColor({1, 0.9f, 0.6f, i == 3 ? 0.7f : 1.f});
    }
    plat::Compositor alone, beside;
    alone.SetHelpers(0);
    beside.SetHelpers(3);
    beside.SetParallelPixels(0);
    plat::Image a(540, 960), b(540, 960);
    for (int frame = 0; frame < 12; ++frame) {
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->SetText("Frame " + std::to_string(frame) + " line " + std::to_string(i * (frame + 3)));
        alone.Render(t.scene(), {a.pixels.data(), 540, 960, 540});
        beside.Render(t.scene(), {b.pixels.data(), 540, 960, 540});
        EXPECT_TRUE(a.pixels == b.pixels) << "frame " << frame;
    }
    int lit = 0;
    for (uint32_t p : a.pixels) lit += p != plat::Compositor::kBackground;
    EXPECT_GT(lit, 2000) << "the texts must show";
    EXPECT_EQ(alone.TextsDrawn(), 72u);
    EXPECT_EQ(beside.TextsDrawn(), 72u);
    EXPECT_EQ(alone.TextsDrawnWhileListing(), 0u);
    // Which thread claims a text first varies; over 72 the text thread takes some.
    EXPECT_GT(beside.TextsDrawnWhileListing(), 0u);
}

// The texts of a popup built hidden, drawn beside at once, are still there when it opens many frames
// later (past the purges that let go of texts drawn beside for a scene shown now): its first frame draws
// none of them and shows the same pixels.
TEST(Render, TextsOfAHiddenPopupDrawnBesideWaitForItToOpen) {
    auto build = [](plat::Scene& s) {
        plat::Node* popup = s.CreateUiNode("popup");
        popup->SetSize({300, 500});
        const char* words[] = {"All cards are open", "Finish the game?"};
        for (int i = 0; i < 2; ++i) {
            auto* n = s.CreateUiNode("t", popup);
            n->SetSize({280, 60});
            n->SetAnchoredPosition({0, -60.f + 120 * i});
            n->AddComponent<plat::UiText>(words[i], 21.f + 4 * i, i == 0)->SetColor({0.2f, 0.3f, 0.4f, 1});
        }
        return popup;
    };
    plat::Image drawn(300, 500), beside(300, 500);
    {
        testing_support::TestRuntime t(300, 500);
        build(t.scene());
        plat::Compositor c;
        c.Render(t.scene(), {drawn.pixels.data(), 300, 500, 300});
        EXPECT_EQ(c.TextsDrawn(), 2u);
    }
    testing_support::TestRuntime t(300, 500);
    plat::Node* popup = build(t.scene());
    popup->SetActive(false);
    const uint64_t before = plat::Compositor::TextsTakenFromBeside();
    plat::Compositor::PrepareHiddenTextsBeside(*popup);
    plat::Compositor::WaitForTextsBeside();
    plat::Compositor c;
    for (int frame = 0; frame < 1300; ++frame) c.Render(t.scene(), {beside.pixels.data(), 300, 500, 300});
    EXPECT_EQ(plat::Compositor::TextsTakenFromBeside(), before) << "nothing shows them yet";
    popup->SetActive(true);
    c.Render(t.scene(), {beside.pixels.data(), 300, 500, 300});
    EXPECT_EQ(plat::Compositor::TextsTakenFromBeside() - before, 2u);
    EXPECT_EQ(c.TextsDrawn(), 0u) << "the popup's first frame draws none of its texts";
    EXPECT_TRUE(drawn.pixels == beside.pixels);
}

// A sprite shown a new picture every frame (a card's cut shadow as cards slide over one another) leaves
// the compositor's entries of the pictures gone behind: they are let go of within a few frames, long
// before the purge, and the frames still show each frame's picture.
TEST(Render, EntriesOfPicturesGoneAreLetGoOfSoon) {
    testing_support::TestRuntime t(300, 500);
    auto* card = t.scene().CreateNode("card");
    auto* sprite = card->AddComponent<plat::Sprite>(Solid("still", 0xFF102030));
    auto* other = t.scene().CreateNode("other");
    other->SetWorldPosition({2, 0, 0});
    other->AddComponent<plat::Sprite>(Solid("kept", 0xFF405060));
    plat::Image frame(300, 500);
    plat::Compositor c;
    c.Render(t.scene(), {frame.pixels.data(), 300, 500, 300});
    const size_t atStart = c.CachedCount();
    ASSERT_EQ(atStart, 2u);
    size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
        sprite->SetPicture(Solid("cut", colour));
        c.Render(t.scene(), {frame.pixels.data(), 300, 500, 300});
        ASSERT_EQ(frame.At(150, 250), colour) << "frame " << i;
        most = std::max(most, c.CachedCount());
    }
    EXPECT_LE(most, atStart + 9) << "at most the sweep's batch of entries of pictures gone is held";
}

TEST(Render, ATextShownByTwoWidgetsIsDrawnOnce) {
    // A title over its shadow, and a label; then the title changes while its shadow stays.
    auto build = [](plat::Scene& s, const std::string& title) {
        std::vector<plat::UiText*> texts;
        const struct {
            const char* text;
            float x, y;
            bool bold;
            plat::Color colour;
        } widgets[] = {{"Solitaire", 3, -103, true, {0, 0, 0, 0.45f}},
                       {nullptr, 0, -100, true, {1, 0.97f, 0.88f, 1}},
                       {"Next", 0, 80, false, {1, 1, 1, 1}}};
        for (const auto& w : widgets) {
            auto* n = s.CreateUiNode("t");
            n->SetSize({280, 70});
            n->SetAnchoredPosition({w.x, w.y});
            texts.push_back(n->AddComponent<plat::UiText>(w.text ? w.text : title, 30.f, w.bold));
            texts.back()->SetColor(w.colour);
        }
        return texts;
    };
    testing_support::TestRuntime t(300, 500);
    const auto texts = build(t.scene(), "Solitaire");
    plat::Image frame(300, 500), fresh(300, 500);
    plat::Compositor c;
    c.Render(t.scene(), {frame.pixels.data(), 300, 500, 300});
    EXPECT_EQ(c.TextsDrawn(), 2u) << "the title and its shadow share one drawing";
    texts[1]->SetText("Klondike");
    c.Render(t.scene(), {frame.pixels.data(), 300, 500, 300});
    EXPECT_EQ(c.TextsDrawn(), 3u);
    // The shadow keeps its own pixels: the frame is that of a scene drawn afresh with the new title.
    testing_support::TestRuntime other(300, 500);
    build(other.scene(), "Klondike");
    plat::Compositor d;
    d.Render(other.scene(), {fresh.pixels.data(), 300, 500, 300});
    EXPECT_EQ(d.TextsDrawn(), 3u);
    EXPECT_TRUE(frame.pixels == fresh.pixels);
    int lit = 0;
    for (uint32_t p : frame.pixels) lit += p != plat::Compositor::kBackground;
    EXPECT_GT(lit, 500) << "the texts must show";
}

TEST(Render, ShadeBlendsAndScrollViewClips) {
    testing_support::TestRuntime t;
    t.scene().CreateNode("red")->AddComponent<plat::Sprite>(Solid("red", 0xFFFF0000));  // 100 px wide
    auto* view = t.scene().CreateUiNode("view");
    view->SetSize({40, 40});
    auto* content = t.scene().CreateUiNode("content", view);
    content->SetSize({300, 40});
    content->AddComponent<plat::UiImage>(Solid("white", 0xFFFFFFFF));
    view->AddComponent<plat::UiScrollView>()->content = content;
    auto* shade = t.scene().CreateUiNode("shade");
    shade->SetSize({540, 960});
    plat::Image dot(1, 1);
    dot.pixels[0] = 0xFFFFFFFFu;
    shade->AddComponent<plat::UiImage>(plat::MakePicture("dot", std::move(dot), 1, 1))
        ->SetColor({0, 0, 0, 0.5f});
    t.Frames(1);
    for (bool sampled : {false, true}) {
        SCOPED_TRACE(sampled ? "sampled" : "fast");
        const plat::Image img = Composite(t.scene(), sampled);
        // Half black over red and over white; outside the view the content is clipped away.
        EXPECT_LE(MaxChannelDiff(img.At(270, 480), 0xFF7F7F7Fu), 1);
        EXPECT_LE(MaxChannelDiff(img.At(270 + 30, 480), 0xFF7F0000u), 1);
        EXPECT_LE(MaxChannelDiff(img.At(270 - 30, 480), 0xFF7F0000u), 1);
        EXPECT_LE(MaxChannelDiff(img.At(270, 480 - 30), 0xFF7F0000u), 1);
        EXPECT_LE(MaxChannelDiff(img.At(10, 10), 0xFF051E11u), 1) << "background under the shade";
    }
}

}  // namespace
